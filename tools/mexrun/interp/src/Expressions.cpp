// Expressions: literals, names, operators, ranges, indexing, fields and concatenation.

#include <complex>
#include <cstdint>
#include <type_traits>

#include "Shared.hpp"
#include "mexrun/base/Utf.hpp"
#include "mexrun/interp/Interpreter.hpp"
#include "mexrun/values/Concatenate.hpp"
#include "mexrun/values/ElementTypes.hpp"
#include "mexrun/values/Indexing.hpp"
#include "mexrun/values/MException.hpp"
#include "mexrun/values/Numeric.hpp"
#include "mexrun/values/Operators.hpp"
#include "mexrun/values/StructArray.hpp"

namespace mexrun {
namespace {

Value charRow(const std::string& text) {
    if (text.empty()) {
        return Value::zeros(ArrayType::CHAR, {0, 0});
    }
    return Value::charRow(utf8ToUtf16(text).value_or(u"?"));
}

ArrayType integerType(IntegerClass cls) {
    switch (cls) {
    case IntegerClass::UInt8: return ArrayType::UINT8;
    case IntegerClass::UInt16: return ArrayType::UINT16;
    case IntegerClass::UInt32: return ArrayType::UINT32;
    case IntegerClass::UInt64: return ArrayType::UINT64;
    case IntegerClass::Int8: return ArrayType::INT8;
    case IntegerClass::Int16: return ArrayType::INT16;
    case IntegerClass::Int32: return ArrayType::INT32;
    case IntegerClass::Int64: return ArrayType::INT64;
    }
    return ArrayType::UINT64;
}

// 0x1F, 0b101s16: a scalar of the literal's class. The parser made sure the value fits.
Value integerLiteral(const IntegerView& literal) {
    const ArrayType type = integerType(literal.integerClass);
    return withRealNumeric(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        const T element = literal.isSigned() ? static_cast<T>(literal.signedValue()) : static_cast<T>(literal.bits);
        return Value::scalarOf(type, element);
    });
}

// A property of an MException read with a dot.
Value mexceptionField(const MException& error, const std::string& field) {
    if (field == "message") {
        return charRow(error.message);
    }
    if (field == "identifier") {
        return charRow(error.identifier);
    }
    if (field == "cause") {
        return Value::cell({error.causes.empty() ? 0u : error.causes.size(), error.causes.empty() ? 0u : 1u},
                           error.causes);
    }
    if (field == "stack") {
        return mexceptionStack(error);
    }
    throw RunError("Unrecognized property '" + field + "' for class 'MException'.");
}

}  // namespace

Value Interpreter::evaluateOne(const Script& script, NodeId id) {
    // The kinds that always give one value, without a list of results.
    const Expr& expr = script.exprs[id];
    switch (expr.kind) {
    case Expr::Kind::Number:
    case Expr::Kind::Integer:
    case Expr::Kind::Text: return evaluateLiteral(script, id);
    case Expr::Kind::Name:
        if (const Value* value = variableOf(script, NameView(script, id).id)) {
            return *value;
        }
        break;
    case Expr::Kind::Unary: checkStack(); return evaluateOperators(script, id);
    case Expr::Kind::Binary:
        checkStack();
        if (expr.op == Op::AndAnd || expr.op == Op::OrOr) {
            return evaluateShortCircuit(script, id);
        }
        return evaluateOperators(script, id);
    case Expr::Kind::Index: {
        const IndexView index(script, id);
        if (script.exprs[index.base].kind == Expr::Kind::Name) {
            const std::uint32_t name = NameView(script, index.base).id;
            const Value* value = variableOf(script, name);
            if (value == nullptr) {
                return callForOne(script, index, name);  // f(...): a call
            }
            if (value->getType() != ArrayType::FUNCTION_HANDLE) {
                checkStack();
                double subscripts[2];
                if (scalarSubscripts(script, index.arguments, value->getDimensions(), subscripts)) {
                    if (std::optional<Value> element = elementAt(*value, {subscripts, index.arguments.size()})) {
                        return std::move(*element);
                    }
                }
                return indexValue(script, index.arguments, *value);
            }
        }
        break;
    }
    default: break;
    }
    return firstOf(expr.kind, evaluate(script, id, 1));
}

Value Interpreter::firstOf(Expr::Kind kind, Values results) {
    if (results.empty()) {
        if (kind == Expr::Kind::CellIndex) {
            throw RunError("Brace indexing produced no results.");
        }
        if (kind == Expr::Kind::Field || kind == Expr::Kind::DynamicField) {
            throw RunError(kInsufficientOutputs);
        }
        throw RunError("The expression produced no value.");
    }
    Value first = std::move(results.front());
    keepSpareList(std::move(results));
    return first;
}

Values Interpreter::evaluate(const Script& script, NodeId id, int nargout) {
    checkStack();
    switch (script.exprs[id].kind) {
    case Expr::Kind::Number:
    case Expr::Kind::Integer:
    case Expr::Kind::Text: return listOf(evaluateLiteral(script, id));
    case Expr::Kind::Name: return evaluateName(script, id, nargout);
    case Expr::Kind::Colon: throw RunError("A colon (:) by itself is only valid as an index.");
    case Expr::Kind::End: return listOf(evaluateEnd());
    case Expr::Kind::Unary: return listOf(evaluateOperators(script, id));
    case Expr::Kind::Binary: return listOf(evaluateOne(script, id));
    case Expr::Kind::Range: return listOf(evaluateRange(script, id));
    case Expr::Kind::Index: return evaluateIndex(script, id, nargout);
    case Expr::Kind::CellIndex: return evaluateBraceIndex(script, IndexView(script, id));
    case Expr::Kind::Field:
    case Expr::Kind::DynamicField: return evaluateField(script, id);
    case Expr::Kind::Matrix:
    case Expr::Kind::Cell: return listOf(evaluateMatrix(script, id));
    case Expr::Kind::Handle: return listOf(makeHandle(script, id));
    case Expr::Kind::Anonymous: return listOf(makeAnonymous(script, id));
    case Expr::Kind::Row: break;
    }
    throw RunError("The expression cannot be evaluated.");
}

Value Interpreter::evaluateLiteral(const Script& script, NodeId id) {
    switch (script.exprs[id].kind) {
    case Expr::Kind::Number: {
        const NumberView number(script, id);
        return number.imaginary ? Value::complexScalar(std::complex<double>(0.0, number.value))
                                : Value::scalar(number.value);
    }
    case Expr::Kind::Integer: return integerLiteral(IntegerView(script, id));
    default: break;
    }
    const TextView text(script, id);
    if (text.isString) {
        return Value::stringScalar(std::u16string(text.text));
    }
    if (text.text.empty()) {
        return Value::zeros(ArrayType::CHAR, {0, 0});  // '' is 0x0
    }
    return Value::charRow(text.text);
}

Values Interpreter::evaluateName(const Script& script, NodeId id, int nargout) {
    const NameView name(script, id);
    if (const Value* value = variableOf(script, name.id)) {
        if (nargout > 1) {
            throw RunError(kInsufficientOutputs);
        }
        return listOf(*value);
    }
    return callName(script, name.id, {}, nargout);
}

Value Interpreter::evaluateEnd() const {
    if (ends_.empty()) {
        throw RunError("'end' is only valid inside the index of a variable.");
    }
    const EndContext& end = ends_.back();
    return Value::scalar(static_cast<double>(endOf(*end.dims, end.position, end.count)));
}

Value Interpreter::evaluateShortCircuit(const Script& script, NodeId id) {
    const BinaryView view(script, id);
    const bool left = logicalScalar(evaluateOne(script, view.left), view.op);
    bool result = left;
    if (view.op == Op::AndAnd ? left : !left) {
        result = logicalScalar(evaluateOne(script, view.right), view.op);
    }
    return Value::logicalScalar(result);
}

Value Interpreter::evaluateRange(const Script& script, NodeId id) {
    const RangeView parts(script, id);
    const Value first = evaluateOne(script, parts.first);
    if (parts.step == kNoNode) {
        return range(first, nullptr, evaluateOne(script, parts.last));
    }
    const Value step = evaluateOne(script, parts.step);
    return range(first, &step, evaluateOne(script, parts.last));
}

bool Interpreter::scalarOf(const Script& script, NodeId id, double& result, int depth) {
    // Deep expressions take the general path, which walks their chains in a loop.
    constexpr int kMaxDepth = 32;
    const Expr& e = script.exprs[id];
    switch (e.kind) {
    case Expr::Kind::Number: {
        const NumberView number(script, id);
        result = number.value;
        return !number.imaginary;
    }
    case Expr::Kind::Name: {
        const Value* value = variableOf(script, NameView(script, id).id);
        if (value == nullptr || value->getType() != ArrayType::DOUBLE || value->getNumberOfElements() != 1) {
            return false;
        }
        result = value->elements<double>()[0];
        return true;
    }
    case Expr::Kind::Index: {
        // x(i), x(i, j) of a real double array: the element, when the subscripts are of this
        // kind too and select one within x.
        const IndexView index(script, id);
        if (depth > kMaxDepth || script.exprs[index.base].kind != Expr::Kind::Name || index.arguments.size() == 0 ||
            index.arguments.size() > 2) {
            return false;
        }
        const Value* value = variableOf(script, NameView(script, index.base).id);
        double subscripts[2];
        if (value == nullptr || value->getType() != ArrayType::DOUBLE ||
            !scalarSubscripts(script, index.arguments, value->getDimensions(), subscripts, depth + 1)) {
            return false;
        }
        const auto position = positionWithin(*value, {subscripts, index.arguments.size()});
        if (!position) {
            return false;
        }
        result = value->elements<double>()[*position];
        return true;
    }
    case Expr::Kind::End: {
        if (ends_.empty()) {
            return false;  // the general path gives the error
        }
        const EndContext& end = ends_.back();
        result = static_cast<double>(endOf(*end.dims, end.position, end.count));
        return true;
    }
    case Expr::Kind::Unary: {
        const UnaryView unary(script, id);
        if ((unary.op != Op::Neg && unary.op != Op::Plus) || depth > kMaxDepth ||
            !scalarOf(script, unary.operand, result, depth + 1)) {
            return false;
        }
        result = unary.op == Op::Neg ? -result : result;
        return true;
    }
    case Expr::Kind::Binary: {
        const BinaryView binary(script, id);
        double left = 0;
        double right = 0;
        switch (binary.op) {
        case Op::Add:
        case Op::Sub:
        case Op::Mul:
        case Op::ElMul:
        case Op::Div:
        case Op::ElDiv: break;
        default: return false;
        }
        if (depth > kMaxDepth || !scalarOf(script, binary.left, left, depth + 1) ||
            !scalarOf(script, binary.right, right, depth + 1)) {
            return false;
        }
        switch (binary.op) {
        case Op::Add: result = left + right; break;
        case Op::Sub: result = left - right; break;
        case Op::Mul:
        case Op::ElMul: result = left * right; break;
        default: result = left / right; break;
        }
        return true;
    }
    default: return false;
    }
}

Value Interpreter::evaluateOperators(const Script& script, NodeId id) {
    if (double scalar = 0; scalarOf(script, id, scalar)) {
        return Value::scalar(scalar);
    }
    // A chain of operators, such as 1 + 1 + ... + 1 or x'''' (left operands and operands of
    // transposes nested to any depth), is walked down its left side and applied on the way back
    // up, left to right as MATLAB evaluates it, without a call per operator.
    // The chain is kept on a stack shared by the evaluations in progress (innermost last), so
    // that evaluating an operator allocates nothing once the stack has grown.
    const std::size_t base = chains_.size();
    struct Unwind {
        std::vector<NodeId>& chains;
        std::size_t base;
        ~Unwind() { chains.resize(base); }
    } unwind{chains_, base};
    NodeId first = id;
    for (;;) {
        const Expr& e = script.exprs[first];
        if (e.kind == Expr::Kind::Unary) {
            chains_.push_back(first);
            first = UnaryView(script, first).operand;
        } else if (e.kind == Expr::Kind::Binary && e.op != Op::AndAnd && e.op != Op::OrOr) {
            chains_.push_back(first);
            first = BinaryView(script, first).left;
        } else {
            break;
        }
    }
    Value value = evaluateOne(script, first);
    for (std::size_t k = chains_.size(); k-- > base;) {
        checkInterrupt();
        const NodeId node = chains_[k];
        if (script.exprs[node].kind == Expr::Kind::Unary) {
            value = unaryOp(script.exprs[node].op, value);
        } else {
            const BinaryView binary(script, node);
            const Value right = evaluateOne(script, binary.right);
            value = binaryOp(binary.op, value, right);
        }
    }
    return value;
}

bool Interpreter::scalarSubscripts(const Script& script, const Exprs& items, const ArrayDimensions& dims,
                                   double (&subscripts)[2], int depth) {
    if (items.size() == 0 || items.size() > 2) {
        return false;
    }
    for (std::uint32_t k = 0; k < items.size(); ++k) {
        const Pushed<EndContext> end(ends_, EndContext{&dims, k, items.size()});
        if (!scalarOf(script, items[k], subscripts[k], depth)) {
            return false;
        }
    }
    return true;
}

Values Interpreter::evaluateArguments(const Script& script, const Exprs& items) {
    Values args;
    evaluateArguments(script, items, args);
    return args;
}

void Interpreter::evaluateArguments(const Script& script, const Exprs& items, Values& args) {
    const std::uint32_t count = items.size();
    if (args.capacity() < count) {
        args.reserve(count);
    }
    for (std::uint32_t k = 0; k < count; ++k) {
        const NodeId id = items[k];
        const Expr::Kind kind = script.exprs[id].kind;
        // A number or a variable (most arguments) is made straight into the list, without
        // evaluateOne's dispatch and a move of its result; a name of a function is a call there.
        if (kind == Expr::Kind::Number) {
            args.push_back(evaluateLiteral(script, id));
        } else if (kind == Expr::Kind::Name) {
            if (const Value* value = variableOf(script, NameView(script, id).id)) {
                args.push_back(*value);
            } else {
                args.push_back(evaluateOne(script, id));
            }
        } else if (kind == Expr::Kind::CellIndex || kind == Expr::Kind::Field || kind == Expr::Kind::DynamicField) {
            for (Value& value : evaluate(script, id, 1)) {
                args.push_back(std::move(value));
            }
        } else if (kind == Expr::Kind::Colon) {
            args.push_back(Value::charRow(u":"));
        } else {
            args.push_back(evaluateOne(script, id));
        }
    }
}

std::vector<Value> Interpreter::evaluateIndices(const Script& script, const Exprs& items, const ArrayDimensions& dims,
                                                std::vector<bool>& colons) {
    std::vector<Value> indices;
    indices.reserve(items.size());
    for (std::uint32_t k = 0; k < items.size(); ++k) {
        const NodeId id = items[k];
        if (script.exprs[id].kind == Expr::Kind::Colon) {
            colons.push_back(true);
            indices.push_back(Value::scalar(0));
            continue;
        }
        const Pushed<EndContext> end(ends_, EndContext{&dims, k, items.size()});
        colons.push_back(false);
        indices.push_back(evaluateOne(script, id));
    }
    return indices;
}

Values Interpreter::evaluateIndex(const Script& script, NodeId id, int nargout) {
    const IndexView index(script, id);
    if (script.exprs[index.base].kind != Expr::Kind::Name) {
        return listOf(indexValue(script, index.arguments, evaluateSingle(script, index.base)));
    }
    const NameView name(script, index.base);
    if (const Value* value = variableOf(script, name.id)) {
        if (value->getType() == ArrayType::FUNCTION_HANDLE) {
            const Value handle = *value;  // the call may change the variable
            LentList args(*this);
            evaluateArguments(script, index.arguments, args.values);
            return callHandle(handle, args.values, nargout);
        }
        if (nargout > 1) {
            throw RunError(kInsufficientOutputs);
        }
        return listOf(indexValue(script, index.arguments, *value));
    }
    return callIndexed(script, index, name.id, nargout);
}

Value Interpreter::callForOne(const Script& script, const IndexView& index, std::uint32_t nameId) {
    checkStack();
    return firstOf(Expr::Kind::Index, callIndexed(script, index, nameId, 1));
}

Values Interpreter::callIndexed(const Script& script, const IndexView& index, std::uint32_t nameId, int nargout) {
    LentList args(*this);
    evaluateArguments(script, index.arguments, args.values);
    return callName(script, nameId, args.values, nargout);
}

Values Interpreter::evaluateBraceIndex(const Script& script, const IndexView& index) {
    const Value base = evaluateSingle(script, index.base);
    std::vector<bool> colons;
    const std::vector<Value> indices = evaluateIndices(script, index.arguments, base.getDimensions(), colons);
    return indexBrace(base, indexArgs(indices, colons));
}

Value Interpreter::indexValue(const Script& script, const Exprs& items, const Value value) {
    if (value.getType() == ArrayType::MEXCEPTION) {
        throw RunError("Indexing into an MException is not supported by mexrun.");
    }
    std::vector<bool> colons;
    const std::vector<Value> indices = evaluateIndices(script, items, value.getDimensions(), colons);
    return indexParen(value, indexArgs(indices, colons));
}

std::optional<Value> Interpreter::stackEntryField(const Script& script, const FieldView& field) {
    // ME.stack(k).name: an Index of a Field "stack" of an MException.
    if (script.exprs[field.object].kind != Expr::Kind::Index) {
        return std::nullopt;
    }
    const IndexView index(script, field.object);
    if (script.exprs[index.base].kind != Expr::Kind::Field || FieldView(script, index.base).name != "stack") {
        return std::nullopt;
    }
    // Only of a variable, so that nothing is evaluated twice when this is not the form.
    const NodeId holder = FieldView(script, index.base).object;
    if (script.exprs[holder].kind != Expr::Kind::Name) {
        return std::nullopt;
    }
    const Value* object = variableOf(script, NameView(script, holder).id);
    const MException* error = object != nullptr ? mexceptionOf(*object) : nullptr;
    if (error == nullptr) {
        return std::nullopt;
    }
    const std::size_t count = error->stack.size();
    std::vector<bool> colons;
    const std::vector<Value> indices = evaluateIndices(script, index.arguments, {count, 1}, colons);
    if (indices.size() != 1 || colons[0] || !isScalar(indices[0]) || !holdsNumbers(indices[0].getType())) {
        throw RunError("mexrun reads the stack of an MException one element at a time: ME.stack(k).name.");
    }
    const double k = readNumbers(indices[0]).re.front().toDouble();
    if (!(k >= 1 && k <= static_cast<double>(count)) || k != static_cast<double>(static_cast<std::size_t>(k))) {
        throw RunError("Index exceeds the number of array elements. Index must not exceed " + std::to_string(count) +
                       ".");
    }
    const RunError::Frame& entry = error->stack[static_cast<std::size_t>(k) - 1];
    if (field.name == "name") {
        return charRow(entry.script);
    }
    if (field.name == "line") {
        return Value::scalar(entry.line);
    }
    if (field.name == "file") {
        return charRow(entry.file);
    }
    throw RunError("Unrecognized field name \"" + field.name + "\".");
}

Value Interpreter::evaluateSingle(const Script& script, NodeId id) {
    const Expr::Kind kind = script.exprs[id].kind;
    if (kind != Expr::Kind::Field && kind != Expr::Kind::DynamicField && kind != Expr::Kind::CellIndex) {
        return evaluateOne(script, id);
    }
    Values results = evaluate(script, id, 1);
    if (results.size() != 1) {
        const char* what = kind == Expr::Kind::CellIndex ? "brace '{}'" : "dot '.'";
        throw RunError(std::string("Intermediate ") + what + " indexing produced a comma-separated list with " +
                       std::to_string(results.size()) +
                       " values, but it must produce a single value when followed by subsequent indexing "
                       "operations.");
    }
    Value first = std::move(results.front());
    keepSpareList(std::move(results));
    return first;
}

std::string Interpreter::dynamicFieldName(const Script& script, NodeId nameExpr) {
    const Value name = evaluateOne(script, nameExpr);
    const ArrayType type = name.getType();
    const bool charRowName = type == ArrayType::CHAR && name.rows() == 1;
    const bool stringName = type == ArrayType::MATLAB_STRING && name.getNumberOfElements() == 1 &&
                            name.strings()[0].has_value();
    if (!charRowName && !stringName) {
        throw RunError("Argument to dynamic structure reference must evaluate to a valid field name.");
    }
    return utf16ToUtf8(charRowName ? charsText(name) : *name.strings()[0]);
}

// CLASS.empty of a class name that is no variable: a 0×0 array of that class.
std::optional<Value> Interpreter::emptyOfClass(const Script& script, NodeId object, const std::string& field) {
    if (field != "empty" || script.exprs[object].kind != Expr::Kind::Name) {
        return std::nullopt;
    }
    const NameView name(script, object);
    if (variableOf(script, name.id) != nullptr) {
        return std::nullopt;
    }
    std::optional<ArrayType> type = numericClass(name.name);
    if (name.name == "logical") {
        type = ArrayType::LOGICAL;
    } else if (name.name == "char") {
        type = ArrayType::CHAR;
    } else if (name.name == "string") {
        type = ArrayType::MATLAB_STRING;
    } else if (name.name == "cell") {
        type = ArrayType::CELL;
    }
    if (!type) {
        return std::nullopt;
    }
    return Value::zeros(*type, {0, 0});
}

Values Interpreter::evaluateField(const Script& script, NodeId id) {
    NodeId object = kNoNode;
    std::string name;
    if (script.exprs[id].kind == Expr::Kind::Field) {
        const FieldView field(script, id);
        if (std::optional<Value> entry = stackEntryField(script, field)) {
            return listOf(std::move(*entry));
        }
        object = field.object;
        name = field.name;
    } else {
        const DynamicFieldView field(script, id);
        object = field.object;
        name = dynamicFieldName(script, field.name);
    }
    if (std::optional<Value> empty = emptyOfClass(script, object, name)) {
        return listOf(std::move(*empty));
    }
    const Value value = evaluateSingle(script, object);
    if (const MException* error = mexceptionOf(value)) {
        return listOf(mexceptionField(*error, name));
    }
    if (value.getType() != ArrayType::STRUCT) {
        throw RunError("Dot indexing is not supported for variables of this type.");
    }
    const std::optional<std::size_t> f = fieldIndex(value, name);
    if (!f) {
        throw RunError("Unrecognized field name \"" + name + "\".");
    }
    // Element k's field f is value k * fieldCount + f.
    const Span<Value> fields = value.fieldValues();
    const std::size_t count = value.fieldNames().size();
    Values results;
    results.reserve(value.getNumberOfElements());
    for (std::size_t k = 0; k < value.getNumberOfElements(); ++k) {
        results.push_back(fields[k * count + *f]);
    }
    return results;
}

Value Interpreter::evaluateMatrix(const Script& script, NodeId id) {
    const MatrixView matrix(script, id);
    std::vector<std::vector<Value>> rows;
    rows.reserve(matrix.rows.size());
    for (std::uint32_t r = 0; r < matrix.rows.size(); ++r) {
        rows.push_back(evaluateArguments(script, matrix.row(r)));
        if (rows.back().empty()) {
            rows.pop_back();  // a row of empty lists, such as [s.a] of an empty s
        }
    }
    if (rows.empty()) {
        return matrix.cell ? Value::cell({0, 0}, {}) : Value();
    }
    return matrix.cell ? makeCell(rows) : concatenate(rows);
}

}  // namespace mexrun
