#pragma once

// Running a whole script, or statements typed one after another.

#include <istream>
#include <string>
#include <string_view>

#include "Interpreter.hpp"

namespace mexrun {

/// Runs source as a script. Like MATLAB's batch mode, a syntax error anywhere runs nothing and
/// the first failing statement ends the run; with keepGoing every statement runs and each
/// error (syntax errors in their place) is shown. fileName names the script in syntax errors.
/// True when nothing failed.
bool runScript(Interpreter& interpreter, std::string_view source, const std::string& fileName,
               bool keepGoing);

/// Reads statements from in until its end, showing prompt before each one; a statement left
/// open by a bracket or a continuation takes the next lines too. Every statement runs.
/// True when nothing failed.
bool runInteractive(Interpreter& interpreter, std::istream& in, const std::string& prompt);

}  // namespace mexrun
