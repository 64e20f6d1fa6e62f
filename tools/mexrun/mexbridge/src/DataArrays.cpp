#include "DataArrays.hpp"

#include <complex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "MatlabDataArray/detail/Access.hpp"
#include "mexhost/Arrays.hpp"
#include "mexrun/values/ArrayClass.hpp"
#include "mexrun/values/ElementTypes.hpp"
#include "mexrun/values/RunError.hpp"
#include "mexrun/values/StructArray.hpp"

namespace mexrun {
namespace {

namespace md = matlab::data;

md::ArrayDimensions dataDims(const ArrayDimensions& dims) { return md::ArrayDimensions(dims.begin(), dims.end()); }

ArrayDimensions valueDims(const md::ArrayDimensions& dims) { return ArrayDimensions(dims.begin(), dims.end()); }

template <typename T>
md::Array sparseArray(const Value& value) {
    const Span<SparseEntry> entries = value.elements<SparseEntry>();
    md::ArrayFactory factory;
    auto data = factory.createBuffer<T>(entries.size());
    auto rows = factory.createBuffer<std::size_t>(entries.size());
    auto cols = factory.createBuffer<std::size_t>(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        rows[k] = entries[k].row;
        cols[k] = entries[k].column;
        if constexpr (std::is_same_v<T, bool>) {
            data[k] = entries[k].value != 0.0;
        } else if constexpr (std::is_same_v<T, double>) {
            data[k] = entries[k].value.real();
        } else {
            data[k] = entries[k].value;
        }
    }
    return factory.createSparseArray<T>(dataDims(value.getDimensions()), entries.size(), std::move(data),
                                        std::move(rows), std::move(cols));
}

template <typename T>
Value sparseValue(ArrayType type, const md::Array& array) {
    // The host shows only how many elements a sparse array stores, not where.
    const std::size_t stored = md::SparseArray<T>(array).getNumberOfNonZeroElements();
    return Value::sparse(type, valueDims(array.getDimensions()), Buffer<SparseEntry>(stored));
}

ArrayType typeOf(md::ArrayType type) {
    switch (type) {
    case md::ArrayType::LOGICAL: return ArrayType::LOGICAL;
    case md::ArrayType::CHAR: return ArrayType::CHAR;
    case md::ArrayType::MATLAB_STRING: return ArrayType::MATLAB_STRING;
    case md::ArrayType::CELL: return ArrayType::CELL;
    case md::ArrayType::SPARSE_LOGICAL: return ArrayType::SPARSE_LOGICAL;
    case md::ArrayType::SPARSE_DOUBLE: return ArrayType::SPARSE_DOUBLE;
    case md::ArrayType::SPARSE_COMPLEX_DOUBLE: return ArrayType::SPARSE_COMPLEX_DOUBLE;
    default: break;
    }
    const int code = static_cast<int>(type);
    if (code >= static_cast<int>(md::ArrayType::DOUBLE) && code <= static_cast<int>(md::ArrayType::COMPLEX_UINT64)) {
        // The numeric classes come in the same order on both sides.
        return static_cast<ArrayType>(code - static_cast<int>(md::ArrayType::DOUBLE) +
                                      static_cast<int>(ArrayType::DOUBLE));
    }
    if (type == md::ArrayType::STRUCT) {
        return ArrayType::STRUCT;
    }
    throw RunError("Objects are not supported by mexrun.");
}

}  // namespace

md::Array toDataArray(const Value& value) {
    md::ArrayFactory factory;
    return toDataArray(value, factory);
}

md::Array toDataArray(const Value& value, md::ArrayFactory& factory) {
    const ArrayType type = value.getType();
    switch (type) {
    case ArrayType::MATLAB_STRING: {
        std::vector<md::MATLABString> strings;
        strings.reserve(value.getNumberOfElements());
        for (const MatlabString& s : value.strings()) {
            strings.push_back(s.has_value() ? md::MATLABString(md::String(*s)) : md::MATLABString());
        }
        return mexhost::arrayOf<md::MATLABString>(dataDims(value.getDimensions()), strings.begin(), strings.end());
    }
    case ArrayType::CELL: {
        std::vector<md::Array> cells;
        cells.reserve(value.getNumberOfElements());
        for (const Value& element : value.cells()) {
            cells.push_back(toDataArray(element, factory));
        }
        return mexhost::cellOf(dataDims(value.getDimensions()), std::move(cells));
    }
    case ArrayType::STRUCT: {
        const std::vector<std::string>& names = value.fieldNames();
        md::StructArray s = factory.createStructArray(dataDims(value.getDimensions()), names);
        const Span<Value> values = value.fieldValues();
        for (std::size_t k = 0; k < value.getNumberOfElements(); ++k) {
            for (std::size_t f = 0; f < names.size(); ++f) {
                s[k][names[f]] = toDataArray(values[k * names.size() + f], factory);
            }
        }
        return std::move(s);
    }
    case ArrayType::SPARSE_LOGICAL: return sparseArray<bool>(value);
    case ArrayType::SPARSE_DOUBLE: return sparseArray<double>(value);
    case ArrayType::SPARSE_COMPLEX_DOUBLE: return sparseArray<std::complex<double>>(value);
    default: break;
    }
    if (!holdsNumbers(type)) {
        throw RunError(className(type) + " values cannot be passed to a MEX file by mexrun.");
    }
    return withElementType(type, [&](auto tag) -> md::Array {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_same_v<T, MatlabString> || std::is_same_v<T, Value> || std::is_same_v<T, SparseEntry>) {
            throw RunError("Unexpected class.");  // handled above
        } else {
            // Copied straight from the value's elements; a scalar (most arguments) without its
            // dimensions' own copy.
            const Span<T> elements = value.elements<T>();
            if (elements.size() == 1 && value.getDimensions().size() == 2) {
                return factory.createScalar<T>(elements[0]);
            }
            return factory.createArray<T>(dataDims(value.getDimensions()), elements.begin(), elements.end());
        }
    });
}

bool isSmallString(const Value& value) noexcept {
    if (value.getType() != ArrayType::MATLAB_STRING || value.getNumberOfElements() != 1) {
        return false;
    }
    const MatlabString& text = value.strings()[0];
    return text.has_value() && (*text).size() <= Value::kSmallText;
}

bool sameStringScalar(md::Array& array, const Value& value) noexcept {
    if (!isSmallString(value) || array.getNumberOfElements() != 1) {
        return false;
    }
    const md::MATLABString* text = md::detail::Access::unsharedStrings(array);  // null for other classes
    return text != nullptr && text->has_value() && **text == *value.strings()[0];
}

Value fromDataArray(md::Array array) {
    const ArrayType type = typeOf(array.getType());
    // One element means every dimension is 1: a scalar (most results) without a copy of them.
    ArrayDimensions dims =
        array.getNumberOfElements() == 1 ? ArrayDimensions{1, 1} : valueDims(array.getDimensions());
    switch (type) {
    case ArrayType::MATLAB_STRING: {
        const std::size_t count = array.getNumberOfElements();
        Buffer<MatlabString> strings;
        strings.reserve(count);
        if (md::MATLABString* own = md::detail::Access::unsharedStrings(array)) {
            // A result no one else holds: its texts are moved out, not copied.
            for (std::size_t k = 0; k < count; ++k) {
                strings.push_back(own[k].has_value() ? MatlabString(std::move(*own[k])) : MatlabString());
            }
        } else {
            const md::StringArray texts(std::move(array));  // const: its elements are read in place
            for (const md::MATLABString& s : texts) {
                strings.push_back(s.has_value() ? MatlabString(std::u16string(*s)) : MatlabString());
            }
        }
        return Value::of(type, std::move(dims), std::move(strings));
    }
    case ArrayType::CELL: {
        Buffer<Value> cells;
        cells.reserve(array.getNumberOfElements());
        for (const md::Array& element : md::CellArray(std::move(array))) {
            cells.push_back(fromDataArray(element));
        }
        return Value::of(type, std::move(dims), std::move(cells));
    }
    case ArrayType::STRUCT: {
        const md::StructArray s(std::move(array));
        std::vector<std::string> names;
        for (const md::MATLABFieldIdentifier& name : s.getFieldNames()) {
            names.emplace_back(name);
        }
        checkFieldNames(names);  // a MEX file may have made any names
        Buffer<Value> values;
        values.reserve(s.getNumberOfElements() * names.size());
        for (std::size_t k = 0; k < s.getNumberOfElements(); ++k) {
            const md::Struct element = s[k];
            for (const md::Array& field : element) {
                values.push_back(fromDataArray(field));
            }
        }
        return Value::structArray(std::move(dims), std::move(names), std::move(values));
    }
    case ArrayType::SPARSE_LOGICAL: return sparseValue<bool>(type, array);
    case ArrayType::SPARSE_DOUBLE: return sparseValue<double>(type, array);
    case ArrayType::SPARSE_COMPLEX_DOUBLE: return sparseValue<std::complex<double>>(type, array);
    default: break;
    }
    return withElementType(type, [&](auto tag) -> Value {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_same_v<T, MatlabString> || std::is_same_v<T, Value> || std::is_same_v<T, SparseEntry>) {
            throw RunError("Unexpected class.");  // handled above
        } else {
            const md::TypedArray<T> view(std::move(array));
            return Value::of(type, std::move(dims), Buffer<T>(view.begin(), view.end()));
        }
    });
}

}  // namespace mexrun
