#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Array.hpp"
#include "ArrayDimensions.hpp"
#include "CharArray.hpp"
#include "GetArrayType.hpp"
#include "SparseArray.hpp"
#include "String.hpp"
#include "StructArray.hpp"
#include "TypedArray.hpp"
#include "detail/Export.hpp"

namespace matlab::data {

// Creates arrays. Dimensions are normalised as the host does: fewer than two
// are padded with 1, trailing 1s past the second are dropped. A count of
// elements that does not fit the dimensions throws
// ElementCountMismatchException.
class MATLAB_DATA_API ArrayFactory {
public:
    ArrayFactory() noexcept = default;

    // 1x1 array of any element type.
    template <typename T>
    TypedArray<T> createScalar(const T& value) {
        return createArray<T>({1, 1}, &value, &value + 1);
    }

    // 1x1 string arrays. 8-bit text must be ASCII (else
    // NonAsciiCharInInputDataException); each byte becomes one code unit.
    StringArray createScalar(const String& value);
    StringArray createScalar(const char16_t* value);
    StringArray createScalar(const std::string& value);
    StringArray createScalar(const char* value);

    // Every element zero, false, an empty (present) string, or for a cell an
    // empty double array.
    template <typename T>
    TypedArray<T> createArray(ArrayDimensions dims) {
        return createFilled<T>(std::move(dims));
    }

    template <typename T>
    TypedArray<T> createArray(ArrayDimensions dims, std::initializer_list<T> data) {
        return createArray<T>(std::move(dims), data.begin(), data.end());
    }

    // Elements in column-major order from a forward range convertible to T.
    template <typename T, typename It>
    TypedArray<T> createArray(ArrayDimensions dims, It begin, It end) {
        const auto count = static_cast<std::size_t>(std::distance(begin, end));
        auto buffer = std::make_unique<T[]>(count);
        std::copy(begin, end, buffer.get());
        return adoptElements<T>(std::move(dims), std::move(buffer), count);
    }

    // 1xN char arrays; 8-bit text must be ASCII.
    CharArray createCharArray(const std::string& text);
    CharArray createCharArray(const String& text);

    // Cells of empty double arrays, or the given arrays in column-major
    // order. A default-constructed Array among them is stored as an empty
    // double array.
    CellArray createCellArray(ArrayDimensions dims);
    CellArray createCellArray(ArrayDimensions dims, std::vector<Array> elements);
    CellArray createCellArray(ArrayDimensions dims, std::initializer_list<Array> elements);

    // A 2-D sparse array that stores nonZeroCount elements; their values and
    // positions are not kept. dims must have two entries and nonZeroCount
    // may not exceed their product.
    template <typename T>
    SparseArray<T> createSparseArray(ArrayDimensions dims, std::size_t nonZeroCount);

    // A struct array with the given field names and no field values.
    StructArray createStructArray(ArrayDimensions dims, std::vector<std::string> fieldNames);

    // A 0x0 double array.
    Array createEmptyArray();

private:
    template <typename T>
    TypedArray<T> createFilled(ArrayDimensions dims);

    template <typename T>
    TypedArray<T> adoptElements(ArrayDimensions dims, std::unique_ptr<T[]> elements,
                                std::size_t count);
};

}  // namespace matlab::data
