#pragma once

// A recursive-descent parser for the statement subset the runner executes:
//   statement  := '[' target {[','] target} ']' '=' expr | name '=' expr | command | expr
//   target     := name | '~'
//   command    := name word {word}            (command syntax: `help KVX_OpenS`)
//   expr       := {'-' | '+'} primary
//   primary    := number | "string" | 'chars' | name ['(' [expr {',' expr}] ')']
//               | '[' rows ']' | '{' rows '}' | '(' expr ')'
//   rows       := elements separated by ',' or whitespace; rows by ';' or newlines
// A name is read as command syntax when it opens a statement, is not a variable assigned so
// far, and is followed by whitespace and a word that does not continue an expression.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Ast.hpp"

namespace mexrun {

/// Parses a whole script. A statement with a syntax error becomes a Statement of kind Invalid
/// and parsing resumes on the next line. `variables` are names already bound to variables.
std::vector<Statement> parseScript(std::string_view source,
                                   const std::set<std::string>& variables = {});

/// Whether name is a keyword of the language, which the runner does not run.
bool isKeyword(std::string_view name);

}  // namespace mexrun
