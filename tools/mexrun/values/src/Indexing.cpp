#include "mexrun/values/Indexing.hpp"
#include "mexrun/values/ElementTypes.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "mexrun/values/Elements.hpp"
#include "mexrun/values/RunError.hpp"
#include "mexrun/values/StructArray.hpp"
#include "mexrun/values/TextConversion.hpp"
#include "ScalarIndexing.hpp"

namespace mexrun {
namespace {

constexpr const char* kBadIndex = "Array indices must be positive integers or logical values.";

// The selected positions (from 0) of one index argument over an extent; the largest is
// checked by the caller, since assignment may grow.
struct Selection {
    std::vector<std::size_t> positions;
    ArrayDimensions shape;  // the index value's own dimensions
    bool colon = false;
    bool logical = false;
};

Selection select(const Value* arg, std::size_t extent) {
    Selection s;
    if (arg == nullptr) {
        s.colon = true;
        s.positions.resize(extent);
        for (std::size_t i = 0; i < extent; ++i) {
            s.positions[i] = i;
        }
        s.shape = {extent, 1};
        return s;
    }
    const ArrayType type = arg->getType();
    s.shape = arg->getDimensions();
    if (!holdsNumbers(type) || isComplex(type)) {
        throw RunError(kBadIndex);
    }
    const Numbers numbers = readNumbers(*arg);
    if (type == ArrayType::LOGICAL) {
        s.logical = true;
        for (std::size_t i = 0; i < numbers.re.size(); ++i) {
            if (!numbers.re[i].isZero()) {
                s.positions.push_back(i);
            }
        }
        return s;
    }
    s.positions.reserve(numbers.re.size());
    for (const Number& n : numbers.re) {
        const double v = n.toDouble();
        if (!(v >= 1) || v != std::floor(v) || v > 1e15) {
            throw RunError(kBadIndex);
        }
        s.positions.push_back(static_cast<std::size_t>(v) - 1);
    }
    return s;
}

std::size_t largest(const Selection& s) {
    std::size_t top = 0;
    for (const std::size_t p : s.positions) {
        top = std::max(top, p + 1);
    }
    return top;
}

bool isVector(const ArrayDimensions& dims) { return dims.size() == 2 && (dims[0] == 1 || dims[1] == 1); }

// The extents indexed by count (at least one) subscripts: the last takes every dimension left.
ArrayDimensions extents(const ArrayDimensions& dims, std::size_t count) {
    if (count == 0) {
        throw RunError("Indexing with no subscripts is not supported by mexrun here.");
    }
    ArrayDimensions out(count, 1);
    for (std::size_t d = 0; d < dims.size(); ++d) {
        if (d < count) {
            out[d] = dims[d];
        } else {
            out[count - 1] *= dims[d];
        }
    }
    return out;
}

// The dimensions of x(i) for a linear index.
ArrayDimensions linearShape(const ArrayDimensions& dims, const Selection& s) {
    const std::size_t n = s.positions.size();
    if (s.colon) {
        return {n, 1};
    }
    const bool sourceVector = isVector(dims) && !(dims[0] == 1 && dims[1] == 1);
    if (s.logical) {
        // x(mask) is x(find(mask)): a vector keeps its orientation, anything else takes find's,
        // a row for a row mask and a column for any other.
        if (sourceVector) {
            return dims[0] == 1 ? ArrayDimensions{1, n} : ArrayDimensions{n, 1};
        }
        const bool rowMask = s.shape.size() == 2 && s.shape[0] == 1;
        return rowMask ? ArrayDimensions{1, n} : ArrayDimensions{n, 1};
    }
    if (isVector(s.shape) && sourceVector) {
        return dims[0] == 1 ? ArrayDimensions{1, n} : ArrayDimensions{n, 1};
    }
    return s.shape;
}

// The linear positions of the cartesian product of subscripts over extents.
std::vector<std::size_t> product(const std::vector<Selection>& subs, const ArrayDimensions& ext) {
    std::size_t total = 1;
    for (const auto& s : subs) {
        total *= s.positions.size();
    }
    std::vector<std::size_t> out;
    out.reserve(total);
    if (total == 0) {
        return out;
    }
    std::vector<std::size_t> counter(subs.size(), 0);
    for (;;) {
        std::size_t linear = 0;
        std::size_t stride = 1;
        for (std::size_t d = 0; d < subs.size(); ++d) {
            linear += subs[d].positions[counter[d]] * stride;
            stride *= ext[d];
        }
        out.push_back(linear);
        std::size_t d = 0;
        while (d < subs.size() && ++counter[d] == subs[d].positions.size()) {
            counter[d] = 0;
            ++d;
        }
        if (d == subs.size()) {
            return out;
        }
    }
}

std::string boundsMessage(std::size_t position, std::size_t count, std::size_t limit) {
    if (count == 1) {
        return "Index exceeds the number of array elements. Index must not exceed " + std::to_string(limit) + ".";
    }
    return "Index in position " + std::to_string(position + 1) + " exceeds array bounds. Index must not exceed " +
           std::to_string(limit) + ".";
}

// The positions selected by args in a value of dims, bounds checked, and the result's shape.
std::pair<std::vector<std::size_t>, ArrayDimensions> locate(const ArrayDimensions& dims, const IndexArgs& args) {
    if (args.size() == 1) {
        std::size_t numel = 1;
        for (const std::size_t d : dims) {
            numel *= d;
        }
        Selection s = select(args[0], numel);
        if (largest(s) > numel) {
            throw RunError(boundsMessage(0, 1, numel)).withIdentifier(kBadSubscript);
        }
        ArrayDimensions shape = linearShape(dims, s);
        return {std::move(s.positions), std::move(shape)};
    }
    const ArrayDimensions ext = extents(dims, args.size());
    std::vector<Selection> subs;
    ArrayDimensions shape;
    for (std::size_t d = 0; d < args.size(); ++d) {
        subs.push_back(select(args[d], ext[d]));
        if (largest(subs.back()) > ext[d]) {
            throw RunError(boundsMessage(d, args.size(), ext[d])).withIdentifier(kBadSubscript);
        }
        shape.push_back(subs.back().positions.size());
    }
    return {product(subs, ext), trimmed(shape)};
}

// Grows elements to dims (2-D or the same number of dimensions), filling as MATLAB fills.
void grow(Elements& e, const ArrayDimensions& dims) {
    std::size_t total = 1;
    for (const std::size_t d : dims) {
        total *= d;
    }
    checkedElementCount(dims);
    const ArrayDimensions old = e.dims;
    const auto move = [&](auto& store, auto fill) {
        using Store = std::decay_t<decltype(store)>;
        Store grown(total, fill);
        // Each old element keeps its subscripts.
        for (std::size_t i = 0; i < store.size(); ++i) {
            std::size_t rest = i;
            std::size_t linear = 0;
            std::size_t stride = 1;
            for (std::size_t d = 0; d < dims.size(); ++d) {
                const std::size_t extent = d < old.size() ? old[d] : 1;
                const std::size_t sub = extent == 0 ? 0 : rest % extent;
                rest = extent == 0 ? 0 : rest / extent;
                linear += sub * stride;
                stride *= dims[d];
            }
            grown[linear] = std::move(store[i]);
        }
        store = std::move(grown);
    };
    if (e.type == ArrayType::MATLAB_STRING) {
        move(e.strings, MatlabString());
    } else if (e.type == ArrayType::CELL) {
        move(e.cells, Value());
    } else {
        move(e.re, Number(0.0));
        if (!e.im.empty()) {
            move(e.im, Number(0.0));
        }
    }
    e.dims = dims;
}

// Numbers going into a logical array become logicals, refused as logical() refuses them.
void makeLogical(Elements& value) {
    if (value.type == ArrayType::CHAR) {
        throw RunError("Conversion to logical from char is not possible.");
    }
    if (!value.im.empty()) {
        throw RunError("Complex values cannot be converted to logicals.");
    }
    for (Number& n : value.re) {
        if (n.isNaN()) {
            throw RunError("NaN's cannot be converted to logicals.");
        }
        n = n.isZero() ? 0.0 : 1.0;
    }
    value.type = ArrayType::LOGICAL;
}

// Elements of the target converted so that rhs's elements can go in, and rhs's elements.
void unify(Elements& target, Elements& value) {
    if (target.type == ArrayType::LOGICAL && value.type != ArrayType::LOGICAL && holdsNumbers(value.type)) {
        makeLogical(value);  // a logical array stays logical
        return;
    }
    const ArrayType cls = combinedClass(target.type, value.type);
    if (target.type == ArrayType::CELL && value.type != ArrayType::CELL) {
        throw RunError("Conversion to cell from " + className(value.type) + " is not possible.");
    }
    if (cls != target.type) {
        target = convertTo(target, cls);
    }
    if (cls != value.type) {
        value = convertTo(value, cls);
    }
    const bool complex = !target.im.empty() || !value.im.empty();
    if (complex) {
        target.im.resize(target.re.size(), Number(0.0));
        value.im.resize(value.re.size(), Number(0.0));
    }
}

void place(Elements& target, const std::vector<std::size_t>& positions, const Elements& value) {
    const bool scalar = value.size() == 1;
    const auto put = [&](auto& to, const auto& from) {
        for (std::size_t k = 0; k < positions.size(); ++k) {
            to[positions[k]] = from[scalar ? 0 : k];
        }
    };
    if (target.type == ArrayType::MATLAB_STRING) {
        put(target.strings, value.strings);
    } else if (target.type == ArrayType::CELL) {
        put(target.cells, value.cells);
    } else {
        put(target.re, value.re);
        if (!target.im.empty()) {
            put(target.im, value.im);
        }
    }
}

std::string sizeText(const ArrayDimensions& dims) {
    std::string text;
    for (std::size_t i = 0; i < dims.size(); ++i) {
        text += (i == 0 ? "" : "-by-") + std::to_string(dims[i]);
    }
    return text;
}

// Whether the positions of s cover every one of extent positions.
bool coversAll(const Selection& s, std::size_t extent) {
    if (s.colon) {
        return true;
    }
    std::vector<bool> seen(extent, false);
    std::size_t count = 0;
    for (const std::size_t p : s.positions) {
        if (!seen[p]) {
            seen[p] = true;
            ++count;
        }
    }
    return count == extent;
}

// The dimension x(subs...) = [] deletes along: the one index that is not ':'; of several, the
// one that leaves something (the others covering their whole extent); all ':' delete along the
// first.
std::size_t deletedDimension(const std::vector<Selection>& subs, const ArrayDimensions& ext) {
    std::vector<std::size_t> explicitIndices;
    for (std::size_t d = 0; d < subs.size(); ++d) {
        if (!subs[d].colon) {
            explicitIndices.push_back(d);
        }
    }
    if (explicitIndices.empty()) {
        return 0;
    }
    if (explicitIndices.size() == 1) {
        return explicitIndices.front();
    }
    std::size_t which = subs.size();
    for (const std::size_t d : explicitIndices) {
        if (!coversAll(subs[d], ext[d])) {
            if (which != subs.size()) {
                which = subs.size();
                break;
            }
            which = d;
        }
    }
    if (which == subs.size()) {
        throw RunError("A null assignment can have only one non-colon index.");
    }
    return which;
}

Elements deleted(const Elements& e, const IndexArgs& args) {
    const std::size_t numel = e.size();
    std::vector<bool> gone(numel, false);
    ArrayDimensions dims;
    if (args.size() == 1) {
        const Selection s = select(args[0], numel);
        if (largest(s) > numel) {
            throw RunError(boundsMessage(0, 1, numel));
        }
        if (!s.colon && s.positions.empty()) {
            return e;  // nothing selected: the array stays as it is, shape and all
        }
        for (const std::size_t p : s.positions) {
            gone[p] = true;
        }
        std::size_t left = 0;
        for (const bool g : gone) {
            left += g ? 0 : 1;
        }
        const bool column = e.dims.size() == 2 && e.dims[1] == 1 && e.dims[0] != 1;
        dims = s.colon ? ArrayDimensions{0, 0} : column ? ArrayDimensions{left, 1} : ArrayDimensions{1, left};
    } else {
        const ArrayDimensions ext = extents(e.dims, args.size());
        std::vector<Selection> subs;
        for (std::size_t d = 0; d < args.size(); ++d) {
            subs.push_back(select(args[d], ext[d]));
            if (largest(subs.back()) > ext[d]) {
                throw RunError(boundsMessage(d, args.size(), ext[d]));
            }
        }
        for (const Selection& s : subs) {
            if (!s.colon && s.positions.empty()) {
                return e;  // an index that selects nothing deletes nothing
            }
        }
        const std::size_t which = deletedDimension(subs, ext);
        std::vector<bool> drop(ext[which], false);
        for (const std::size_t p : subs[which].positions) {
            drop[p] = true;
        }
        std::size_t stride = 1;
        for (std::size_t d = 0; d < which; ++d) {
            stride *= ext[d];
        }
        for (std::size_t i = 0; i < numel; ++i) {
            gone[i] = drop[(i / stride) % ext[which]];
        }
        dims = ext;
        std::size_t kept = 0;
        for (const bool d : drop) {
            kept += d ? 0 : 1;
        }
        dims[which] = kept;
        dims = trimmed(dims);
    }
    std::vector<std::size_t> keep;
    for (std::size_t i = 0; i < numel; ++i) {
        if (!gone[i]) {
            keep.push_back(i);
        }
    }
    return gather(e, keep, dims);
}

bool isDeletion(const Value& rhs) {
    return rhs.getType() == ArrayType::DOUBLE && rhs.getDimensions() == ArrayDimensions{0, 0};
}

// The target grown, if it must be, to hold the positions of args; returns those positions.
std::vector<std::size_t> positionsForAssignment(Elements& e, const IndexArgs& args, const ArrayDimensions& valueDims,
                                                ArrayDimensions& selectedShape) {
    if (args.size() == 1) {
        const std::size_t numel = e.size();
        Selection s = select(args[0], numel);
        const std::size_t top = largest(s);
        if (top > numel) {
            const bool twoD = e.dims.size() == 2;
            const bool column = twoD && e.dims[1] == 1 && e.dims[0] != 1;
            const bool row = twoD && (e.dims[0] == 1 || numel == 0) && !column;
            if (row) {
                grow(e, {1, top});
            } else if (column) {
                grow(e, {top, 1});
            } else {
                throw RunError("Attempt to grow array along ambiguous dimension.");
            }
        }
        selectedShape = {1, s.positions.size()};
        return std::move(s.positions);
    }
    const ArrayDimensions ext = extents(e.dims, args.size());
    std::vector<Selection> subs;
    ArrayDimensions wanted = ext;
    // A ':' over a dimension with no elements takes its extent from the value, as c(:, :, 1) =
    // ones(2) makes c 2-by-2: the subscripts that select other than one element are matched in
    // order to the value's dimensions that are not 1.
    std::vector<std::size_t> valueExtents;
    for (const std::size_t d : valueDims) {
        if (d != 1) {
            valueExtents.push_back(d);
        }
    }
    std::size_t next = 0;
    for (std::size_t d = 0; d < args.size(); ++d) {
        if (args[d] == nullptr && ext[d] == 0) {
            subs.push_back(select(nullptr, next < valueExtents.size() ? valueExtents[next] : 1));
        } else {
            subs.push_back(select(args[d], ext[d]));
        }
        if (subs.back().positions.size() != 1) {
            ++next;
        }
        wanted[d] = std::max(ext[d], largest(subs.back()));
    }
    if (wanted != ext) {
        if (e.dims.size() > args.size()) {
            throw RunError("Assignment that grows an array of more dimensions than its subscripts is not "
                           "supported by mexrun.");
        }
        grow(e, wanted);
    }
    selectedShape = ArrayDimensions();
    for (const auto& s : subs) {
        selectedShape.push_back(s.positions.size());
    }
    return product(subs, wanted);
}

}  // namespace

std::size_t endOf(const ArrayDimensions& dims, std::size_t position, std::size_t count) {
    return extents(dims, count)[position];
}

std::optional<std::size_t> positionWithin(const Value& value, const IndexArgs& args) {
    if (args.empty()) {
        return std::nullopt;
    }
    return onePosition(value.getDimensions(), args, value.getNumberOfElements());
}

std::optional<std::size_t> positionWithin(const Value& value, Subscripts subscripts) {
    if (subscripts.count == 0) {
        return std::nullopt;
    }
    return onePosition(value.getDimensions(), subscripts, value.getNumberOfElements());
}

std::optional<Value> elementAt(const Value& value, Subscripts subscripts) {
    Value one;
    if (subscripts.count != 0 && readOne(value, subscripts, one)) {
        return one;
    }
    return std::nullopt;
}

bool assignElementAt(Value& target, Subscripts subscripts, const Value& rhs) {
    return subscripts.count != 0 && writeOne(target, subscripts, rhs, false);
}

Value indexParen(const Value& value, const IndexArgs& args) {
    if (args.empty()) {
        return value;
    }
    if (value.getType() == ArrayType::STRUCT) {
        return indexStruct(value, args);
    }
    Value one;
    if (readOne(value, args, one)) {
        return one;
    }
    const Elements e = takeApart(value);
    auto [positions, shape] = locate(e.dims, args);
    return assemble(gather(e, positions, shape));
}

std::vector<Value> indexBrace(const Value& value, const IndexArgs& args) {
    const ArrayType type = value.getType();
    if (type != ArrayType::CELL && type != ArrayType::MATLAB_STRING) {
        throw RunError("Brace indexing is not supported for variables of this type.");
    }
    const Elements e = takeApart(value);
    const auto [positions, shape] = locate(e.dims, args);
    std::vector<Value> out;
    for (const std::size_t p : positions) {
        if (type == ArrayType::CELL) {
            out.push_back(e.cells[p]);
        } else if (!e.strings[p].has_value()) {
            throw RunError("Conversion of a missing string to char is not possible.");
        } else {
            out.push_back(Value::charRow(*e.strings[p]));
        }
    }
    return out;
}

void assignParenInPlace(std::optional<Value>& target, const IndexArgs& args, const Value& rhs) {
    if (target && !args.empty() && writeOne(*target, args, rhs, false)) {
        return;
    }
    target = assignParen(target, args, rhs);
}

void assignBraceInPlace(std::optional<Value>& target, const IndexArgs& args, const Value& rhs) {
    if (target && !args.empty() && writeOne(*target, args, rhs, true)) {
        return;
    }
    target = assignBrace(target, args, rhs);
}

Value assignParen(const std::optional<Value>& target, const IndexArgs& args, const Value& rhs) {
    if (args.empty()) {
        throw RunError("Assignment with an empty index list is not supported by mexrun.");
    }
    if (rhs.getType() == ArrayType::STRUCT || (target && target->getType() == ArrayType::STRUCT)) {
        return assignStruct(target, args, rhs);
    }
    if (target && isDeletion(rhs)) {
        return assemble(deleted(takeApart(*target), args));
    }
    Elements value = takeApart(rhs);
    Elements e = target ? takeApart(*target) : emptyOf(value.type);
    if (target && target->getType() == ArrayType::DOUBLE && target->isEmpty() && value.type == ArrayType::CELL) {
        e = emptyOf(ArrayType::CELL);  // x = []; x(1) = {v} makes a cell
        e.dims = target->getDimensions();
    }
    unify(e, value);
    ArrayDimensions selected;
    const std::vector<std::size_t> positions = positionsForAssignment(e, args, value.dims, selected);
    if (value.size() != 1 && value.size() != positions.size()) {
        if (args.size() == 1) {
            throw RunError("Unable to perform assignment because the left and right sides have a different "
                           "number of elements.");
        }
        throw RunError("Unable to perform assignment because the size of the left side is " + sizeText(selected) +
                       " and the size of the right side is " + sizeText(value.dims) + ".");
    }
    place(e, positions, value);
    return assemble(e);
}

Value assignBrace(const std::optional<Value>& target, const IndexArgs& args, const Value& rhs) {
    Elements e;
    if (!target || (target->getType() == ArrayType::DOUBLE && target->isEmpty())) {
        e = emptyOf(ArrayType::CELL);
        if (target) {
            e.dims = target->getDimensions();
        }
    } else if (target->getType() == ArrayType::MATLAB_STRING) {
        // s{i} = text sets one string.
        const StringElements text = toStrings(rhs);
        if (text.elements.size() != 1) {
            throw RunError("Unable to perform assignment because the left and right sides have a different "
                           "number of elements.");
        }
        return assignParen(
            target, args,
            arrayOf<MatlabString>({1, 1}, text.elements.begin(), text.elements.end()));
    } else if (target->getType() != ArrayType::CELL) {
        throw RunError("Unable to perform assignment because brace indexing is not supported for variables "
                       "of this type.");
    } else {
        e = takeApart(*target);
    }
    Elements value;
    value.type = ArrayType::CELL;
    value.dims = {1, 1};
    value.cells.push_back(rhs);
    ArrayDimensions selected;
    const std::vector<std::size_t> positions = positionsForAssignment(e, args, value.dims, selected);
    if (positions.size() != 1) {
        throw RunError("Assigning to several cells with braces is not supported by mexrun.");
    }
    place(e, positions, value);
    return assemble(e);
}

}  // namespace mexrun
