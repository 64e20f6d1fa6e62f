#pragma once

// Runs statements against a workspace of variables, the builtins and the MEX functions on the
// path, and shows results and errors as MATLAB does.

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Ast.hpp"
#include "ArrayClass.hpp"
#include "Builtins.hpp"
#include "FunctionPath.hpp"
#include "MexCache.hpp"

namespace mexrun {

class Interpreter {
public:
    Interpreter(FunctionPath path, std::ostream& out, std::ostream& err);

    /// Runs one valid statement and shows its result, or shows its error on err. Both streams
    /// are flushed before it returns. False when the statement failed.
    bool execute(const Statement& statement);

    std::set<std::string> variableNames() const;

    std::ostream& out() noexcept { return out_; }
    std::ostream& err() noexcept { return err_; }

private:
    void run(const Statement& statement);
    void assign(const Statement& statement);
    Values evaluate(const Expr& expr, int nargout);
    Array evaluateOne(const Expr& expr);
    Values call(const Expr& expr, int nargout);

    FunctionPath path_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Array> variables_;
    MexCache mex_;  // declared last: unloaded before anything else goes
};

}  // namespace mexrun
