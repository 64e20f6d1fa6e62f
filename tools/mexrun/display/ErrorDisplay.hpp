#pragma once

// Errors as MATLAB shows them.

#include <ostream>
#include <string>

#include "Ast.hpp"
#include "RunError.hpp"

namespace mexrun {

/// "Error using NAME" and the message, or the message alone.
void showRunError(std::ostream& err, const RunError& error);

/// "Error: File: NAME Line: L Column: C" (or "Error: Line: L Column: C" without a file name)
/// and the message of an Invalid statement.
void showSyntaxError(std::ostream& err, const std::string& fileName, const Statement& statement);

}  // namespace mexrun
