#pragma once

// The syntax tree of a script, kept flat so that a parsed script costs a few times its size:
// expressions and statements are small records in two arrays, their children are runs of
// indices in two more, names are interned once and texts share one pool. A record keeps the
// byte offset where it starts; lines and columns are worked out only when an error shows them.
// What the fields of a record mean for each kind is read through the views of Views.hpp (and
// written by the parser's Records.hpp); other code does not read the fields itself.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mexrun/base/Operator.hpp"

namespace mexrun {

using NodeId = std::uint32_t;
constexpr NodeId kNoNode = 0xFFFFFFFFu;

/// The syntax tree's short name of an operator.
using Op = Operator;

/// The one way into the fields of Expr and Stmt records: the parser's record makers and the
/// views (both in the syntax layer's sources) go through it; nothing else reads them.
struct RecordFields;

/// The integer class of a hexadecimal or binary literal.
enum class IntegerClass : std::uint8_t { UInt8, UInt16, UInt32, UInt64, Int8, Int16, Int32, Int64 };

/// MATLAB's name of an integer class ("uint8").
std::string_view integerClassName(IntegerClass cls);

struct Expr {
    enum class Kind : std::uint8_t {
        Number,        // number (imaginary when flag)
        Text,          // text pool run a..a+b; a "string" when flag, else a 'char vector'
        Name,          // name a
        Colon,         // a lone ':' as an index
        End,           // 'end' inside an index
        Unary,         // op, child a
        Binary,        // op, children a and b
        Range,         // children list a (2 or 3: first, [step], last)
        Index,         // list a: the indexed expression, then the arguments: x(...)
        CellIndex,     // list a: x{...}
        Field,         // child a, field name b: x.name
        Matrix,        // list a of Row records: [ ... ]
        Cell,          // list a of Row records: { ... }
        Row,           // list a: the elements of one row
        Integer,       // hexadecimal or binary literal: its bits in integer, its class in integerClass
        DynamicField,  // child a, name expression b: x.(expr)
        Handle,        // name a: @name
        Anonymous,     // parameter list a (Name records; Colon for ~), body b: @(x, y) expr
    };

    Kind kind = Kind::Number;
    Op op = Op::None;
    bool flag = false;
    IntegerClass integerClass = IntegerClass::UInt8;
    std::uint32_t offset = 0;

    Expr() : number_(0.0) {}

private:
    friend struct RecordFields;
    /// The two child references of a record that is not a number.
    struct Refs {
        std::uint32_t a;
        std::uint32_t b;
    };
    union {
        double number_;
        std::uint64_t integer_;  // two's complement bits for the signed classes
        Refs ref_;
    };
};
static_assert(sizeof(Expr) == 16, "expression records stay small");

/// A run of indices in one of the child arrays.
struct List {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct Stmt {
    enum class Kind : std::uint8_t {
        Expression,  // expression a; its value becomes ans unless it is a variable
        Assign,      // targets list a (expressions; a Colon record stands for ~), value b
        If,          // list a of (condition, block) pairs as children; else block b (or none)
        For,         // target a (a Name), range b, block c
        While,       // condition a, block b
        Switch,      // subject a, list b of (value, block) pairs; otherwise block c (or none)
        Try,         // block a, catch name b (or kNoName), catch block c
        Break,
        Continue,
        Return,
        Invalid,  // message a
    };

    Kind kind = Kind::Expression;
    bool display = false;  // not ended by a semicolon
    std::uint32_t offset = 0;

private:
    friend struct RecordFields;
    std::uint32_t a_ = 0;
    std::uint32_t b_ = 0;
    std::uint32_t c_ = 0;
};
static_assert(sizeof(Stmt) == 20, "statement records stay small");

constexpr std::uint32_t kNoName = 0xFFFFFFFFu;

/// A function defined in a file: a function file's functions, or the local functions of a script.
struct Function {
    std::uint32_t name = kNoName;
    std::vector<std::uint32_t> inputs;   // names; kNoName for an ignored input (~); not varargin
    std::vector<std::uint32_t> outputs;  // names; not varargout
    bool varargin = false;               // the last input is varargin
    bool varargout = false;              // the last output is varargout
    bool ended = false;                  // closed by an end of its own
    std::uint32_t body = 0;              // the List of its block
    std::uint32_t offset = 0;            // where its `function` keyword starts
    std::string help;                    // the comment block after the function line, as help shows it
};

/// A parsed script: its source (for lines and messages), its records and its top block.
struct Script {
    std::string source;
    std::vector<std::uint32_t> lineStarts;  // offset of the first byte of each line

    std::vector<Expr> exprs;
    std::vector<NodeId> exprLists;
    std::vector<Stmt> stmts;
    std::vector<NodeId> blocks;  // runs of statement indices; a block is a List
    std::vector<List> lists;     // every List, referred to by index
    std::vector<std::string> names;
    std::u16string texts;
    std::vector<std::string> messages;  // of Invalid statements

    std::uint32_t top = 0;  // the List of the top block
    /// The functions of the file, in the order written. Their bodies are no part of the top block.
    std::vector<Function> functions;
    /// Whether the first code of the file is a function definition (the top block is then empty).
    bool functionFile = false;

    /// The function of this file with that name, or null.
    const Function* findFunction(std::string_view name) const;

    /// Line (from 1) of a byte offset.
    int lineOf(std::uint32_t offset) const;
    /// Column (from 1, in code points) of a byte offset.
    int columnOf(std::uint32_t offset) const;
    /// The text of a line, without its line break.
    std::string_view lineText(int line) const;

    const List& list(std::uint32_t index) const { return lists[index]; }
    NodeId child(const List& l, std::uint32_t k) const { return exprLists[l.first + k]; }
    const std::string& name(std::uint32_t id) const { return names[id]; }
    /// The approximate bytes the parsed form holds beyond the source.
    std::size_t footprint() const;
};

}  // namespace mexrun
