#pragma once

#include <complex>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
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

namespace detail {
template <typename T>
struct IsComplex : std::false_type {};
template <typename T>
struct IsComplex<std::complex<T>> : std::true_type {};

// Element types that createScalar takes: numbers, logicals and complex numbers.
template <typename T>
inline constexpr bool kIsScalarElement = std::is_arithmetic_v<T> || IsComplex<T>::value;
}  // namespace detail

// Creates arrays. Dimensions are normalised as the host does: fewer than two are padded with 1,
// trailing 1s past the second are dropped. A count of elements that does not fit the dimensions
// throws ElementCountMismatchException; a failed allocation throws matlab::OutOfMemoryException.
class MATLAB_DATA_API ArrayFactory {
public:
    ArrayFactory();
    ArrayFactory(const ArrayFactory&) = delete;
    ArrayFactory& operator=(const ArrayFactory&) = delete;
    ~ArrayFactory();

    // 1x1 array of a number, logical or complex number.
    template <typename T, typename = std::enable_if_t<detail::kIsScalarElement<T>>>
    TypedArray<T> createScalar(const T& value) {
        return createArray<T>({1, 1}, &value, &value + 1);
    }

    // 1x1 string arrays. 8-bit text must be ASCII (else NonAsciiCharInInputDataException); each
    // byte becomes one code unit.
    StringArray createScalar(const String& value);
    StringArray createScalar(const MATLABString& value);
    StringArray createScalar(const std::string& value);

    // Every element zero, false, an empty (present) string, or for a cell an empty double array.
    template <typename T>
    TypedArray<T> createArray(ArrayDimensions dims) {
        return createFilled<T>(std::move(dims));
    }

    template <typename T>
    TypedArray<T> createArray(ArrayDimensions dims, std::initializer_list<T> data) {
        return createArray<T>(std::move(dims), data.begin(), data.end());
    }

    // Elements in column-major order, copied from [begin, end).
    template <typename T>
    TypedArray<T> createArray(ArrayDimensions dims, const T* begin, const T* end) {
        return createCopied<T>(std::move(dims), begin, end);
    }

    // 1xN char arrays; 8-bit text must be ASCII.
    CharArray createCharArray(const std::string& text);
    CharArray createCharArray(const String& text);

    // A cell of empty double arrays.
    CellArray createCellArray(ArrayDimensions dims);

    // A cell holding the given arrays in column-major order; a default-constructed Array among
    // them is stored as an empty double array.
    template <typename... Elements, typename = std::enable_if_t<(std::is_convertible_v<Elements, Array> && ...)>>
    CellArray createCellArray(ArrayDimensions dims, Elements... elements) {
        const Array arrays[] = {Array(std::move(elements))...};
        return createCopied<Array>(std::move(dims), arrays, arrays + sizeof...(Elements));
    }

    // A 2-D sparse array that stores nonZeroCount elements; their values and positions are not
    // kept. dims must have two entries and nonZeroCount may not exceed their product.
    template <typename T>
    MATLAB_DATA_API SparseArray<T> createSparseArray(ArrayDimensions dims, std::size_t nonZeroCount);

    // A struct array with the given field names and no field values.
    StructArray createStructArray(ArrayDimensions dims, std::vector<std::string> fieldNames);

    // A 0x0 double array.
    Array createEmptyArray();

private:
    template <typename T>
    MATLAB_DATA_API TypedArray<T> createFilled(ArrayDimensions dims);

    template <typename T>
    MATLAB_DATA_API TypedArray<T> createCopied(ArrayDimensions dims, const T* begin, const T* end);
};

}  // namespace matlab::data
