#include "Session.hpp"

#include "ErrorDisplay.hpp"
#include "Lexer.hpp"
#include "Parser.hpp"

namespace mexrun {

bool runScript(Interpreter& interpreter, std::string_view source, const std::string& fileName,
               bool keepGoing) {
    const std::vector<Statement> statements = parseScript(source, interpreter.variableNames());
    if (!keepGoing) {
        for (const Statement& statement : statements) {
            if (statement.kind == Statement::Kind::Invalid) {
                interpreter.out().flush();
                showSyntaxError(interpreter.err(), fileName, statement);
                return false;
            }
        }
    }
    bool ok = true;
    for (const Statement& statement : statements) {
        if (statement.kind == Statement::Kind::Invalid) {
            interpreter.out().flush();
            showSyntaxError(interpreter.err(), fileName, statement);
            ok = false;
            continue;
        }
        if (!interpreter.execute(statement)) {
            ok = false;
            if (!keepGoing) {
                return false;
            }
        }
    }
    return ok;
}

bool runInteractive(Interpreter& interpreter, std::istream& in, const std::string& prompt) {
    bool ok = true;
    std::string text;
    std::string line;
    for (;;) {
        if (text.empty()) {
            interpreter.out() << prompt << std::flush;
        }
        if (!std::getline(in, line)) {
            if (!prompt.empty()) {
                interpreter.out() << "\n";
            }
            break;
        }
        text += line;
        if (endsIncomplete(text)) {
            text += "\n";
            continue;
        }
        ok = runScript(interpreter, text, "", true) && ok;
        text.clear();
    }
    if (!text.empty()) {
        ok = runScript(interpreter, text, "", true) && ok;
    }
    interpreter.out().flush();
    return ok;
}

}  // namespace mexrun
