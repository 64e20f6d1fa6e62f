#include "ErrorDisplay.hpp"

namespace mexrun {

void showRunError(std::ostream& err, const RunError& error) {
    if (!error.function().empty()) {
        err << "Error using " << error.function() << "\n";
    }
    err << error.what() << "\n";
    err.flush();
}

void showSyntaxError(std::ostream& err, const std::string& fileName, const Statement& statement) {
    err << "Error: ";
    if (!fileName.empty()) {
        err << "File: " << fileName << " ";
    }
    err << "Line: " << statement.where.line << " Column: " << statement.where.column << "\n"
        << statement.error << "\n";
    err.flush();
}

}  // namespace mexrun
