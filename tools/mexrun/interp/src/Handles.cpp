// Function handles: @name and @(x) expr made, shown as func2str gives them, and called.

#include <cstdio>
#include <cstdlib>
#include <set>

#include "Shared.hpp"
#include "mexrun/base/Utf.hpp"
#include "mexrun/interp/Interpreter.hpp"
#include "mexrun/values/FunctionHandle.hpp"
#include "mexrun/builtins/BuiltinArgs.hpp"

namespace mexrun {
namespace {

// An anonymous function: its file, its record, and the values it captured when made.
struct AnonymousCode final : HandleCode {
    std::shared_ptr<const Script> script;
    NodeId node = kNoNode;
    std::string folder;
    std::vector<std::pair<std::string, Value>> captured;
};

// @name made where name was a local function: it calls that function wherever it is called.
struct LocalCode final : HandleCode {
    std::shared_ptr<const Script> script;
    const Function* function = nullptr;
    std::string shownName;
};

std::string numberText(double value) {
    char buffer[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
}

// The text of an expression as MATLAB shows an anonymous function: without spaces, elements
// of a row separated by commas.
void writeText(const Script& script, NodeId id, std::string& out) {
    const Expr& e = script.exprs[id];
    switch (e.kind) {
    case Expr::Kind::Number: {
        const NumberView number(script, id);
        out += numberText(number.value);
        if (number.imaginary) {
            out += 'i';
        }
        return;
    }
    case Expr::Kind::Integer: {
        const IntegerView integer(script, id);
        out += integer.isSigned() ? std::to_string(integer.signedValue()) : std::to_string(integer.bits);
        return;
    }
    case Expr::Kind::Text: {
        const TextView text(script, id);
        const char quote = text.isString ? '"' : '\'';
        out += quote;
        for (const char c : utf16ToUtf8(text.text)) {
            out += c;
            if (c == quote) {
                out += c;
            }
        }
        out += quote;
        return;
    }
    case Expr::Kind::Name: out += NameView(script, id).name; return;
    case Expr::Kind::Colon: out += ':'; return;
    case Expr::Kind::End: out += "end"; return;
    case Expr::Kind::Unary: {
        const UnaryView unary(script, id);
        if (unary.op == Op::Transpose || unary.op == Op::CTranspose) {
            writeText(script, unary.operand, out);
            out += unary.op == Op::Transpose ? ".'" : "'";
        } else {
            out += operatorText(unary.op);
            writeText(script, unary.operand, out);
        }
        return;
    }
    case Expr::Kind::Binary: {
        const BinaryView binary(script, id);
        writeText(script, binary.left, out);
        out += operatorText(binary.op);
        writeText(script, binary.right, out);
        return;
    }
    case Expr::Kind::Range: {
        const RangeView range(script, id);
        writeText(script, range.first, out);
        if (range.step != kNoNode) {
            out += ':';
            writeText(script, range.step, out);
        }
        out += ':';
        writeText(script, range.last, out);
        return;
    }
    case Expr::Kind::Index:
    case Expr::Kind::CellIndex: {
        const IndexView index(script, id);
        writeText(script, index.base, out);
        out += index.braces ? '{' : '(';
        for (std::uint32_t k = 0; k < index.arguments.size(); ++k) {
            out += k == 0 ? "" : ",";
            writeText(script, index.arguments[k], out);
        }
        out += index.braces ? '}' : ')';
        return;
    }
    case Expr::Kind::Field: {
        const FieldView field(script, id);
        writeText(script, field.object, out);
        out += '.';
        out += field.name;
        return;
    }
    case Expr::Kind::DynamicField: {
        const DynamicFieldView field(script, id);
        writeText(script, field.object, out);
        out += ".(";
        writeText(script, field.name, out);
        out += ')';
        return;
    }
    case Expr::Kind::Matrix:
    case Expr::Kind::Cell: {
        const MatrixView matrix(script, id);
        out += matrix.cell ? '{' : '[';
        for (std::uint32_t r = 0; r < matrix.rows.size(); ++r) {
            out += r == 0 ? "" : ";";
            const Exprs row = matrix.row(r);
            for (std::uint32_t k = 0; k < row.size(); ++k) {
                out += k == 0 ? "" : ",";
                writeText(script, row[k], out);
            }
        }
        out += matrix.cell ? '}' : ']';
        return;
    }
    case Expr::Kind::Handle: out += "@" + HandleView(script, id).name; return;
    case Expr::Kind::Anonymous: {
        const AnonymousView anonymous(script, id);
        out += "@(";
        for (std::uint32_t k = 0; k < anonymous.parameterCount(); ++k) {
            out += k == 0 ? "" : ",";
            const std::uint32_t name = anonymous.parameter(k);
            out += name == kNoName ? std::string("~") : script.name(name);
        }
        out += ')';
        writeText(script, anonymous.body, out);
        return;
    }
    case Expr::Kind::Row: return;
    }
}

// The names an expression reads (those of nested anonymous functions too).
void collectNames(const Script& script, NodeId id, std::set<std::uint32_t>& names) {
    const Expr& e = script.exprs[id];
    switch (e.kind) {
    case Expr::Kind::Name: names.insert(NameView(script, id).id); return;
    case Expr::Kind::Unary: collectNames(script, UnaryView(script, id).operand, names); return;
    case Expr::Kind::Binary: {
        const BinaryView binary(script, id);
        collectNames(script, binary.left, names);
        collectNames(script, binary.right, names);
        return;
    }
    case Expr::Kind::Range: {
        const RangeView range(script, id);
        collectNames(script, range.first, names);
        if (range.step != kNoNode) {
            collectNames(script, range.step, names);
        }
        collectNames(script, range.last, names);
        return;
    }
    case Expr::Kind::Index:
    case Expr::Kind::CellIndex: {
        const IndexView index(script, id);
        collectNames(script, index.base, names);
        for (std::uint32_t k = 0; k < index.arguments.size(); ++k) {
            collectNames(script, index.arguments[k], names);
        }
        return;
    }
    case Expr::Kind::Field: collectNames(script, FieldView(script, id).object, names); return;
    case Expr::Kind::DynamicField: {
        const DynamicFieldView field(script, id);
        collectNames(script, field.object, names);
        collectNames(script, field.name, names);
        return;
    }
    case Expr::Kind::Matrix:
    case Expr::Kind::Cell: {
        const MatrixView matrix(script, id);
        for (std::uint32_t r = 0; r < matrix.rows.size(); ++r) {
            const Exprs row = matrix.row(r);
            for (std::uint32_t k = 0; k < row.size(); ++k) {
                collectNames(script, row[k], names);
            }
        }
        return;
    }
    case Expr::Kind::Anonymous: collectNames(script, AnonymousView(script, id).body, names); return;
    default: return;
    }
}

}  // namespace

Value Interpreter::makeHandle(const Script& script, NodeId id) {
    const HandleView view(script, id);
    (void)script;
    return handleOf(view.name);
}

Value Interpreter::handleOf(const std::string& name) {
    FunctionHandle handle;
    handle.name = name;
    if (!frames_.empty() && frames_.back().script != nullptr) {
        // A local function is bound when the handle is made.
        const Callee callee = resolve(name);
        if (callee.kind == Callee::Kind::Function && callee.script.empty()) {
            auto code = std::make_shared<LocalCode>();
            code->script = callee.file;
            code->function = callee.function;
            code->shownName = callee.shownName;
            handle.code = std::move(code);
        }
    }
    return makeFunctionHandle(std::move(handle));
}

Value Interpreter::makeAnonymous(const Script& script, NodeId id) {
    const AnonymousView view(script, id);
    auto code = std::make_shared<AnonymousCode>();
    code->script = sharedScript();
    code->node = id;
    code->folder = frames_.back().folder;
    std::set<std::uint32_t> names;
    collectNames(script, view.body, names);
    for (std::uint32_t k = 0; k < view.parameterCount(); ++k) {
        names.erase(view.parameter(k));
    }
    for (const std::uint32_t name : names) {
        if (const Value* value = variableOf(script, name)) {
            code->captured.emplace_back(script.name(name), *value);
        }
    }
    FunctionHandle handle;
    writeText(script, id, handle.text);
    handle.code = std::move(code);
    return makeFunctionHandle(std::move(handle));
}

Values Interpreter::callNamed(const std::string& name, const Values& args, int nargout) {
    return callFunction(name, args, nargout);
}

Values Interpreter::callHandle(const Value& value, const Values& args, int nargout) {
    if (isText(value)) {
        return callFunction(textOf(value, "Function name"), args, nargout);
    }
    const FunctionHandle* handle = functionHandleOf(value);
    if (handle == nullptr) {
        throw RunError("Argument must contain a character vector or function handle.");
    }
    if (const auto* local = dynamic_cast<const LocalCode*>(handle->code.get())) {
        Callee callee;
        callee.kind = Callee::Kind::Function;
        callee.file = local->script;
        callee.function = local->function;
        callee.shownName = local->shownName;
        return callUser(callee, args, nargout);
    }
    const auto* anonymous = dynamic_cast<const AnonymousCode*>(handle->code.get());
    if (anonymous == nullptr) {
        return callFunction(handle->name, args, nargout);
    }
    checkRecursion();
    const Script& script = *anonymous->script;
    const AnonymousView view(script, anonymous->node);
    if (args.size() > view.parameterCount()) {
        throw RunError("Too many input arguments.");
    }
    Frame frame;
    frame.script = &script;
    frame.shared = anonymous->script;
    frame.ownWorkspace = std::make_unique<Workspace>();
    frame.workspace = frame.ownWorkspace.get();
    frame.ownSites = std::make_unique<Sites>();
    frame.sites = frame.ownSites.get();
    frame.folder = anonymous->folder;
    if (!frames_.empty()) {
        frame.name = frames_.back().name;
        frame.offset = frames_.back().offset;
    }
    for (const auto& [name, captured] : anonymous->captured) {
        frame.workspace->set(name, captured);
    }
    for (std::uint32_t k = 0; k < args.size(); ++k) {
        if (view.parameter(k) != kNoName) {
            frame.workspace->set(script.name(view.parameter(k)), args[k]);
        }
    }
    const Pushed<Frame> pushed(frames_, std::move(frame));
    return evaluate(script, view.body, nargout);
}

}  // namespace mexrun
