#include "mexrun/base/Operator.hpp"

namespace mexrun {

std::string_view operatorText(Operator op) {
    switch (op) {
    case Operator::Add: return "+";
    case Operator::Sub: return "-";
    case Operator::Mul: return "*";
    case Operator::Div: return "/";
    case Operator::LeftDiv: return "\\";
    case Operator::Pow: return "^";
    case Operator::ElMul: return ".*";
    case Operator::ElDiv: return "./";
    case Operator::ElLeftDiv: return ".\\";
    case Operator::ElPow: return ".^";
    case Operator::Eq: return "==";
    case Operator::Ne: return "~=";
    case Operator::Lt: return "<";
    case Operator::Le: return "<=";
    case Operator::Gt: return ">";
    case Operator::Ge: return ">=";
    case Operator::And: return "&";
    case Operator::Or: return "|";
    case Operator::AndAnd: return "&&";
    case Operator::OrOr: return "||";
    case Operator::Neg: return "-";
    case Operator::Plus: return "+";
    case Operator::Not: return "~";
    case Operator::Transpose: return ".'";
    case Operator::CTranspose: return "'";
    case Operator::None: break;
    }
    return "";
}

}  // namespace mexrun
