#pragma once

// The operators of the language: the syntax tree records them and the values layer applies them.

#include <cstdint>
#include <string_view>

namespace mexrun {

enum class Operator : std::uint8_t {
    None,
    Add,
    Sub,
    Mul,
    Div,
    LeftDiv,
    Pow,
    ElMul,
    ElDiv,
    ElLeftDiv,
    ElPow,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    And,
    Or,
    AndAnd,
    OrOr,
    Neg,
    Plus,
    Not,
    Transpose,
    CTranspose,
};

/// The spelling of an operator, for messages.
std::string_view operatorText(Operator op);

}  // namespace mexrun
