#include "Interpreter.hpp"

#include <exception>

#include "Concatenate.hpp"
#include "Display.hpp"
#include "ErrorDisplay.hpp"
#include "RunError.hpp"
#include "Unary.hpp"

namespace mexrun {
namespace {

constexpr const char* kInsufficientOutputs =
    "Insufficient number of outputs from right hand side of equal sign to satisfy assignment.";

}  // namespace

Interpreter::Interpreter(FunctionPath path, std::ostream& out, std::ostream& err)
    : path_(std::move(path)), out_(out), err_(err) {}

bool Interpreter::execute(const Statement& statement) {
    bool ok = true;
    try {
        run(statement);
    } catch (const RunError& error) {
        out_.flush();
        showRunError(err_, error);
        ok = false;
    } catch (const std::exception& error) {
        out_.flush();
        showRunError(err_, RunError(error.what()));
        ok = false;
    }
    out_.flush();
    err_.flush();
    return ok;
}

std::set<std::string> Interpreter::variableNames() const {
    std::set<std::string> names;
    for (const auto& entry : variables_) {
        names.insert(entry.first);
    }
    return names;
}

void Interpreter::run(const Statement& statement) {
    if (statement.kind == Statement::Kind::Invalid) {
        throw RunError(statement.error);
    }
    if (statement.kind == Statement::Kind::Assignment) {
        assign(statement);
        return;
    }
    const Expr& expr = statement.value;
    if (expr.kind == Expr::Kind::Name && !expr.called && variables_.count(expr.name) != 0) {
        if (statement.display) {
            displayVariable(out_, expr.name, variables_.at(expr.name));
        }
        return;
    }
    Values results = evaluate(expr, 0);
    if (results.empty()) {
        return;
    }
    variables_["ans"] = results.front();
    if (statement.display) {
        displayVariable(out_, "ans", results.front());
    }
}

void Interpreter::assign(const Statement& statement) {
    const auto& targets = statement.targets;
    Values results;
    if (targets.size() == 1) {
        results.push_back(evaluateOne(statement.value));
    } else {
        const Expr& expr = statement.value;
        if (expr.kind != Expr::Kind::Name ||
            (variables_.count(expr.name) != 0 && !(expr.called && !expr.args.empty()))) {
            throw RunError(kInsufficientOutputs);
        }
        results = evaluate(expr, static_cast<int>(targets.size()));
        if (results.size() < targets.size()) {
            throw RunError(kInsufficientOutputs);
        }
    }
    // Every output is in hand before any variable changes.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i]) {
            variables_[*targets[i]] = results[i];
        }
    }
    if (statement.display) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i]) {
                displayVariable(out_, *targets[i], results[i]);
            }
        }
    }
}

Array Interpreter::evaluateOne(const Expr& expr) {
    Values results = evaluate(expr, 1);
    if (results.empty()) {
        throw RunError("The expression produced no value.");
    }
    return std::move(results.front());
}

Values Interpreter::evaluate(const Expr& expr, int nargout) {
    matlab::data::ArrayFactory factory;
    switch (expr.kind) {
    case Expr::Kind::Number:
        if (expr.imaginary) {
            return {factory.createScalar(std::complex<double>(0.0, expr.number))};
        }
        return {factory.createScalar(expr.number)};
    case Expr::Kind::String:
        return {factory.createScalar(expr.text)};
    case Expr::Kind::Char:
        if (expr.text.empty()) {
            return {factory.createArray<char16_t>({0, 0})};  // '' is 0x0
        }
        return {factory.createCharArray(expr.text)};
    case Expr::Kind::Name:
        return call(expr, nargout);
    case Expr::Kind::Matrix:
    case Expr::Kind::Cell: {
        std::vector<std::vector<Array>> rows;
        for (const auto& row : expr.rows) {
            std::vector<Array> values;
            for (const Expr& element : row) {
                values.push_back(evaluateOne(element));
            }
            rows.push_back(std::move(values));
        }
        return {expr.kind == Expr::Kind::Matrix ? concatenate(rows) : makeCell(rows)};
    }
    case Expr::Kind::Negate:
        return {negate(evaluateOne(expr.args.front()))};
    case Expr::Kind::Plus:
        return {unaryPlus(evaluateOne(expr.args.front()))};
    }
    return {};
}

Values Interpreter::call(const Expr& expr, int nargout) {
    const std::string& name = expr.name;
    if (const auto found = variables_.find(name); found != variables_.end()) {
        if (expr.called && !expr.args.empty()) {
            throw RunError("Indexing into variables is not supported by mexrun.");
        }
        if (nargout > 1) {
            throw RunError(kInsufficientOutputs);
        }
        return {found->second};
    }
    Values args;
    for (const Expr& arg : expr.args) {
        args.push_back(evaluateOne(arg));
    }
    if (const Builtin* builtin = findBuiltin(name)) {
        BuiltinContext context{out_, err_, path_};
        try {
            return builtin->function(context, args, nargout);
        } catch (const RunError& error) {
            throw RunError(error.function().empty() ? name : error.function(), error.what());
        } catch (const std::exception& error) {
            throw RunError(name, error.what());
        }
    }
    mexhost::MexFile* mex = nullptr;
    try {
        mex = mex_.find(path_, name);
    } catch (const std::exception& error) {
        throw RunError(name, error.what());
    }
    if (mex == nullptr) {
        throw RunError("Unrecognized function or variable '" + name + "'.");
    }
    try {
        return mex->call(nargout, args);
    } catch (const std::exception& error) {
        throw RunError(name, error.what());
    }
}

}  // namespace mexrun
