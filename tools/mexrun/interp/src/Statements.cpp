// Statements: one function per kind.

#include <filesystem>
#include <optional>

#include "Shared.hpp"
#include "mexrun/base/Utf8Path.hpp"
#include "mexrun/builtins/BuiltinArgs.hpp"
#include "mexrun/interp/Interpreter.hpp"
#include "mexrun/values/Elements.hpp"
#include "mexrun/values/MException.hpp"
#include "mexrun/values/Numeric.hpp"
#include "mexrun/values/Operators.hpp"

namespace mexrun {

RunError::Frame traceFrame(const Script& script, const std::string& name, const std::string& folder,
                           std::uint32_t offset) {
    const int line = script.lineOf(offset);
    const std::string file = folder.empty() ? "" : utf8Text(fsPath(folder) / fsPath(name + ".m"));
    return {name, line, std::string(script.lineText(line)), file};
}

namespace {

// Whether a switch value matches a case value (a cell case matches any of its elements).
bool caseMatches(const Value& subject, const Value& candidate) {
    if (candidate.getType() == ArrayType::CELL) {
        for (const Value& element : candidate.cells()) {
            if (caseMatches(subject, element)) {
                return true;
            }
        }
        return false;
    }
    const bool subjectText = isText(subject);
    const bool candidateText = isText(candidate);
    if (subjectText || candidateText) {
        return subjectText && candidateText && textOf(subject, "") == textOf(candidate, "");
    }
    if (!holdsNumbers(subject.getType()) || !holdsNumbers(candidate.getType()) || candidate.isEmpty() ||
        subject.getNumberOfElements() != 1) {
        return false;
    }
    return isTrue(binaryOp(Operator::Eq, subject, candidate)) && candidate.getNumberOfElements() == 1;
}

}  // namespace

Interpreter::Flow Interpreter::runBlock(const Script& script, const Block& block) {
    for (std::uint32_t k = 0; k < block.size(); ++k) {
        const Flow flow = runStatement(script, block[k]);
        if (flow != Flow::Normal) {
            return flow;
        }
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runStatement(const Script& script, const Stmt& statement) {
    checkInterrupt();
    checkStack();
    if (!cleanups_->empty()) {
        runCleanups();  // of objects the statements before released
    }
    frames_.back().offset = statement.offset;
    switch (statement.kind) {
    case Stmt::Kind::Expression: return runExpression(script, statement);
    case Stmt::Kind::Assign: assign(script, statement); return Flow::Normal;
    case Stmt::Kind::If: return runIf(script, statement);
    case Stmt::Kind::For: return runFor(script, statement);
    case Stmt::Kind::While: return runWhile(script, statement);
    case Stmt::Kind::Switch: return runSwitch(script, statement);
    case Stmt::Kind::Try: return runTry(script, statement);
    case Stmt::Kind::Break: return Flow::Break;
    case Stmt::Kind::Continue: return Flow::Continue;
    case Stmt::Kind::Return: return Flow::Return;
    case Stmt::Kind::Invalid: {
        const std::string& name = frames_.back().name;
        throw RunError("Error: " + std::string(name.empty() ? "" : "File: " + name + ".m ") +
                       "Line: " + std::to_string(script.lineOf(statement.offset)) +
                       " Column: " + std::to_string(script.columnOf(statement.offset)) + "\n" +
                       InvalidView(script, statement).message);
    }
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runExpression(const Script& script, const Stmt& statement) {
    const ExpressionView view(script, statement);
    const Expr::Kind kind = script.exprs[view.expr].kind;
    const auto setAns = [&](Value value) {
        const Value& ans = vars().setAns(std::move(value));
        if (statement.display) {
            show("ans", ans);
        }
    };
    switch (kind) {
    case Expr::Kind::Name:
        // A variable alone is shown under its own name, and ans stays.
        if (const Value* value = variableOf(script, NameView(script, view.expr).id)) {
            if (statement.display) {
                show(NameView(script, view.expr).name, *value);
            }
            return Flow::Normal;
        }
        break;
    case Expr::Kind::Index: break;  // a call, with nargout 0
    case Expr::Kind::Field:
    case Expr::Kind::DynamicField:
    case Expr::Kind::CellIndex:
        // A comma-separated list: each value becomes ans in turn.
        for (Value& value : evaluate(script, view.expr, 0)) {
            setAns(std::move(value));
        }
        return Flow::Normal;
    default:
        // A literal, an operator, a range, a matrix, a handle: one value.
        setAns(evaluateOne(script, view.expr));
        return Flow::Normal;
    }
    // A name of no variable or f(...): a call with nargout 0 (or x(...) of a variable).
    Values results = evaluate(script, view.expr, 0);
    if (!results.empty()) {
        setAns(std::move(results.front()));
    }
    keepSpareList(std::move(results));
    return Flow::Normal;
}

Interpreter::Flow Interpreter::runIf(const Script& script, const Stmt& statement) {
    const IfView view(script, statement);
    for (std::uint32_t k = 0; k < view.clauseCount(); ++k) {
        frames_.back().offset = statement.offset;
        if (isTrue(evaluateOne(script, view.condition(k)))) {
            return runBlock(script, view.body(k));
        }
    }
    return view.otherwise ? runBlock(script, *view.otherwise) : Flow::Normal;
}

bool Interpreter::loopTurn(const Script& script, const Block& body, Flow& leaving) {
    const Flow flow = runBlock(script, body);
    if (flow == Flow::Break) {
        leaving = Flow::Normal;
        return false;
    }
    if (flow == Flow::Return) {
        leaving = flow;
        return false;
    }
    return true;
}

Interpreter::Flow Interpreter::runFor(const Script& script, const Stmt& statement) {
    const ForView view(script, statement);
    const std::uint32_t slot = siteOf(script, NameView(script, view.target).id).slot;
    if (script.exprs[view.range].kind == Expr::Kind::Range) {
        return runForRange(script, view, slot);
    }
    // Any other array: its columns one at a time.
    const Value values = evaluateOne(script, view.range);
    const ArrayDimensions dims = values.getDimensions();
    const std::size_t rows = dims.empty() ? 0 : dims[0];
    const std::size_t columns = rows == 0 ? 0 : values.getNumberOfElements() / rows;
    const Elements elements = takeApart(values);
    std::vector<std::size_t> positions(rows);
    Flow leaving = Flow::Normal;
    for (std::size_t column = 0; column < columns; ++column) {
        checkInterrupt();
        for (std::size_t r = 0; r < rows; ++r) {
            positions[r] = column * rows + r;
        }
        vars().set(slot, assemble(gather(elements, positions, {rows, 1})));
        if (!loopTurn(script, view.body, leaving)) {
            break;
        }
    }
    return leaving;
}

Interpreter::Flow Interpreter::runForRange(const Script& script, const ForView& loop, std::uint32_t slot) {
    // for i = a:s:b takes the elements one at a time, without making the range.
    const RangeView parts(script, loop.range);
    const Value first = evaluateOne(script, parts.first);
    const std::optional<Value> step =
        parts.step == kNoNode ? std::nullopt : std::optional<Value>(evaluateOne(script, parts.step));
    const Value last = evaluateOne(script, parts.last);
    const RangeSteps steps = rangeOf(first, step ? &*step : nullptr, last);
    Flow leaving = Flow::Normal;
    for (std::size_t k = 0; k < steps.count; ++k) {
        checkInterrupt();
        if (steps.type == ArrayType::DOUBLE) {
            vars().setScalar(slot, steps.at(k));
        } else {
            vars().set(slot, steps.element(k));
        }
        if (!loopTurn(script, loop.body, leaving)) {
            break;
        }
    }
    return leaving;
}

Interpreter::Flow Interpreter::runWhile(const Script& script, const Stmt& statement) {
    const WhileView view(script, statement);
    Flow leaving = Flow::Normal;
    for (;;) {
        checkInterrupt();
        frames_.back().offset = statement.offset;
        if (!isTrue(evaluateOne(script, view.condition)) || !loopTurn(script, view.body, leaving)) {
            return leaving;
        }
    }
}

Interpreter::Flow Interpreter::runSwitch(const Script& script, const Stmt& statement) {
    const SwitchView view(script, statement);
    const Value subject = evaluateOne(script, view.subject);
    if (!isText(subject) && !(holdsNumbers(subject.getType()) && subject.getNumberOfElements() == 1)) {
        throw RunError("SWITCH expression must be a scalar or a character vector.");
    }
    for (std::uint32_t k = 0; k < view.caseCount(); ++k) {
        frames_.back().offset = statement.offset;
        if (caseMatches(subject, evaluateOne(script, view.value(k)))) {
            return runBlock(script, view.body(k));
        }
    }
    return view.otherwise ? runBlock(script, *view.otherwise) : Flow::Normal;
}

Interpreter::Flow Interpreter::runTry(const Script& script, const Stmt& statement) {
    const TryView view(script, statement);
    // Any error is caught, a failed allocation too, as the MATLAB error it stands for.
    std::optional<RunError> caught;
    try {
        return runBlock(script, view.body);
    } catch (const std::exception& error) {
        caught = asRunError(error);
    }
    if (view.catchName != kNoName) {
        // The stack MATLAB gives: where the error was raised, then each script that was running.
        std::vector<RunError::Frame> stack = caught->trace();
        for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
            if (!frame->name.empty()) {
                stack.push_back(traceFrame(*frame->script, frame->name, frame->folder, frame->offset));
            }
        }
        const Frame& frame = frames_.back();
        vars().set(siteOf(script, view.catchName).slot,
                       makeMException(*caught, std::move(stack), frame.name, frame.offset));
    }
    return view.handler ? runBlock(script, *view.handler) : Flow::Normal;
}

}  // namespace mexrun
