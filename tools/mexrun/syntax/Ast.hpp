#pragma once

// The syntax tree of a script: statements of assignments and expressions over literals,
// names, calls, concatenations and unary signs.

#include <optional>
#include <string>
#include <vector>

namespace mexrun {

struct SourceLocation {
    int line = 1;
    int column = 1;
};

struct Expr {
    enum class Kind {
        Number,  // number: a real or (imaginary) an imaginary double literal
        String,  // text: a "string" literal
        Char,    // text: a 'char vector' literal
        Name,    // name, optionally called with args
        Matrix,  // rows: [ ... ] concatenation
        Cell,    // rows: { ... } cell construction
        Negate,  // args[0]: unary minus
        Plus,    // args[0]: unary plus
    };

    Kind kind = Kind::Number;
    SourceLocation where;
    double number = 0.0;
    bool imaginary = false;
    std::u16string text;
    std::string name;
    bool called = false;  // the name was followed by an argument list in parentheses
    std::vector<Expr> args;
    std::vector<std::vector<Expr>> rows;
};

struct Statement {
    enum class Kind {
        Expression,  // value alone; its result becomes ans
        Assignment,  // targets = value
        Invalid,     // a syntax error, with its message
    };

    Kind kind = Kind::Expression;
    SourceLocation where;
    bool display = true;                            // not ended by a semicolon
    std::vector<std::optional<std::string>> targets;  // nullopt for a ~ placeholder
    Expr value;
    std::string error;
};

}  // namespace mexrun
