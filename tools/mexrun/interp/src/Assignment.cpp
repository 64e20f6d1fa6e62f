// Assignment statements: `x = v`, `x(i) = v`, `c{i} = v`, chains of indices and fields into a
// variable (FieldAssignment.cpp) and several targets of one call.

#include <optional>
#include <type_traits>

#include "Shared.hpp"
#include "mexrun/interp/Interpreter.hpp"
#include "mexrun/values/Concatenate.hpp"
#include "mexrun/values/ElementTypes.hpp"
#include "mexrun/values/Indexing.hpp"
#include "mexrun/values/Numeric.hpp"

namespace mexrun {
namespace {

// The target an assignment names.
Target targetOfAssignment(const Script& script, NodeId node) {
    std::optional<Target> target = targetOf(script, node);
    if (!target) {
        throw RunError("The expression to the left of the equals sign is not a valid target for an assignment.");
    }
    return *target;
}

}  // namespace

void Interpreter::show(const std::string& name, const Value& value) { displayVariable(out_, name, value, format_); }

void Interpreter::assign(const Script& script, const Stmt& statement) {
    const AssignView view(script, statement);
    if (view.targets.size() == 1 && script.exprs[view.targets[0]].kind != Expr::Kind::Colon) {
        assignOne(script, statement, view.targets[0], view.value);
        return;
    }
    std::vector<Target> targets;
    for (std::uint32_t k = 0; k < view.targets.size(); ++k) {
        targets.push_back(targetOfAssignment(script, view.targets[k]));
    }
    Values results;
    if (targets.size() == 1) {
        results.push_back(evaluateOne(script, view.value));  // ~ = value
    } else {
        // Several outputs come from a call (or a brace index) only.
        const Expr::Kind kind = script.exprs[view.value].kind;
        bool call = kind == Expr::Kind::Name || kind == Expr::Kind::Index || kind == Expr::Kind::CellIndex;
        if (kind == Expr::Kind::Name && variableOf(script, NameView(script, view.value).id) != nullptr) {
            call = false;
        }
        if (!call) {
            throw RunError(kInsufficientOutputs);
        }
        results = evaluate(script, view.value, static_cast<int>(targets.size()));
        if (results.size() < targets.size()) {
            throw RunError(kInsufficientOutputs);
        }
    }
    // Every output is in hand before any variable changes.
    std::vector<std::uint32_t> shown;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        if (targets[k].ignored) {
            continue;  // ~
        }
        assignTo(script, targets[k], std::move(results[k]));
        shown.push_back(targets[k].name);
    }
    if (statement.display) {
        for (const std::uint32_t name : shown) {
            show(script.name(name), *variableOf(script, name));
        }
    }
}

void Interpreter::assignOne(const Script& script, const Stmt& statement, NodeId targetNode, NodeId valueNode) {
    if (assignElement(script, targetNode, valueNode)) {
        if (statement.display) {
            const NodeId base = IndexView(script, targetNode).base;
            show(NameView(script, base).name, *variableOf(script, NameView(script, base).id));
        }
        return;
    }
    if (script.exprs[valueNode].kind == Expr::Kind::Index && assignCall(script, targetNode, valueNode)) {
        if (statement.display) {
            const std::uint32_t name = NameView(script, targetNode).id;
            show(script.name(name), *variableOf(script, name));
        }
        return;
    }
    const Target target = targetOfAssignment(script, targetNode);
    if (double scalar = 0; target.chain.empty() && scalarOf(script, valueNode, scalar)) {
        // x = s + i*2 of double scalars: no value is made, x's element is written over.
        vars().setScalar(siteOf(script, target.name).slot, scalar);
    } else if (!(target.chain.empty() && appendInPlace(script, targetNode, valueNode))) {
        assignTo(script, target, evaluateOne(script, valueNode));
    }
    if (statement.display) {
        show(script.name(target.name), *variableOf(script, target.name));
    }
}

bool Interpreter::assignElement(const Script& script, NodeId target, NodeId rhs) {
    if (script.exprs[target].kind != Expr::Kind::Index) {
        return false;
    }
    const IndexView index(script, target);
    if (script.exprs[index.base].kind != Expr::Kind::Name) {
        return false;
    }
    // The value first, once, as on the general path; then one element written where it is, when
    // the subscripts are real double scalars selecting one (or one past the end of a vector).
    Value value = evaluateOne(script, rhs);
    const std::uint32_t name = NameView(script, index.base).id;
    Value* bound = variableOf(script, name);
    double subscripts[2];
    if (bound == nullptr || !scalarSubscripts(script, index.arguments, bound->getDimensions(), subscripts) ||
        !assignElementAt(*bound, {subscripts, index.arguments.size()}, value)) {
        assignTo(script, targetOfAssignment(script, target), std::move(value));
    }
    return true;
}

bool Interpreter::assignCall(const Script& script, NodeId target, NodeId rhs) {
    if (script.exprs[target].kind != Expr::Kind::Name) {
        return false;
    }
    const IndexView call(script, rhs);
    if (script.exprs[call.base].kind != Expr::Kind::Name) {
        return false;
    }
    const std::uint32_t function = NameView(script, call.base).id;
    if (variableOf(script, function) != nullptr) {
        return false;
    }
    Value value = callForOne(script, call, function);
    vars().set(siteOf(script, NameView(script, target).id).slot, std::move(value));
    return true;
}

bool Interpreter::appendInPlace(const Script& script, NodeId target, NodeId rhs) {
    if (script.exprs[rhs].kind != Expr::Kind::Matrix) {
        return false;
    }
    const MatrixView matrix(script, rhs);
    if (matrix.rows.size() != 1) {
        return false;
    }
    const Exprs items = matrix.row(0);
    const std::uint32_t name = NameView(script, target).id;
    if (items.size() < 2 || script.exprs[items[0]].kind != Expr::Kind::Name || NameView(script, items[0]).id != name) {
        return false;
    }
    for (std::uint32_t k = 1; k < items.size(); ++k) {
        const Expr::Kind kind = script.exprs[items[k]].kind;
        if (kind == Expr::Kind::CellIndex || kind == Expr::Kind::Colon) {
            return false;  // lists of values: the general path
        }
    }
    if (variableOf(script, name) == nullptr) {
        return false;
    }
    // x = [x a b ...]: the parts are evaluated once, with x in the workspace.
    std::vector<Value> tail;
    for (std::uint32_t k = 1; k < items.size(); ++k) {
        tail.push_back(evaluateOne(script, items[k]));
    }
    Value* slot = variableOf(script, name);  // the parts may have run a script
    if (slot == nullptr) {
        slot = &vars().set(siteOf(script, name).slot, evaluateOne(script, items[0]));
    }
    Value& current = *slot;
    const ArrayType type = current.getType();
    const ArrayDimensions& dims = current.getDimensions();
    std::size_t added = 0;
    bool rows = (type == ArrayType::CHAR || isNumeric(type) || type == ArrayType::LOGICAL) && !isComplex(type) &&
                dims.size() == 2 && dims[0] == 1 && dims[1] >= 1;
    for (const Value& part : tail) {
        const ArrayDimensions& partDims = part.getDimensions();
        rows = rows && part.getType() == type && partDims.size() == 2 && partDims[0] == 1 && partDims[1] >= 1;
        added += part.getNumberOfElements();
    }
    if (!rows || current.getNumberOfElements() + added > kMaxElements) {
        // Any other class or shape: the concatenation of the parts already in hand.
        std::vector<std::vector<Value>> parts(1);
        parts[0].push_back(current);
        for (Value& part : tail) {
            parts[0].push_back(std::move(part));
        }
        current = concatenate(parts);
        return true;
    }
    // A row of one class grows at its end, in place when nothing else shares its elements:
    // amortised constant time per element appended.
    const std::size_t columns = dims[1] + added;
    withElementType(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_arithmetic_v<T>) {
            Buffer<T>& elements = current.writable<T>();
            for (const Value& part : tail) {
                for (const T& element : part.elements<T>()) {
                    elements.push_back(element);
                }
            }
        }
    });
    current.reshape({1, columns});
    return true;
}

void Interpreter::assignTo(const Script& script, const Target& target, Value value) {
    const std::uint32_t slot = siteOf(script, target.name).slot;
    if (target.chain.empty()) {
        vars().set(slot, std::move(value));
        return;
    }
    if (target.chain.size() > 1 || target.chain.front().step == Target::Step::Field ||
        target.chain.front().step == Target::Step::DynamicField) {
        assignChain(script, target, value);
        return;
    }
    // x(i) = v and c{i} = v: the indices are evaluated with x in the workspace (they may read
    // it); then x is taken out, so that it holds the only reference to its elements while they
    // are written in place, and put back.
    const IndexView index(script, target.chain.front().node);
    const Value* found = vars().find(slot);
    const ArrayDimensions dims = found != nullptr ? found->getDimensions() : ArrayDimensions{0, 0};
    std::vector<bool> colons;
    const std::vector<Value> indices = evaluateIndices(script, index.arguments, dims, colons);
    const IndexArgs args = indexArgs(indices, colons);
    Value* bound = vars().find(slot);  // the indices may have run a script
    std::optional<Value> current;
    if (bound != nullptr) {
        current.emplace(std::move(*bound));
    }
    try {
        if (index.braces) {
            assignBraceInPlace(current, args, value);
        } else {
            assignParenInPlace(current, args, value);
        }
    } catch (...) {
        if (bound != nullptr) {
            *bound = std::move(*current);
        }
        throw;
    }
    vars().set(slot, std::move(*current));
}

}  // namespace mexrun
