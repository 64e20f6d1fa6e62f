#pragma once

#include <cstddef>

#include "Array.hpp"
#include "GetArrayType.hpp"
#include "String.hpp"
#include "detail/Export.hpp"

namespace matlab::data {

// Read-only view of an array whose elements are of type T. It shares the
// array it was taken from. Elements are addressed by linear index in
// column-major order; every index is checked.
template <typename T>
class MATLAB_DATA_API TypedArray : public Array {
public:
    using element_type = T;
    using const_iterator = const T*;

    static constexpr ArrayType arrayType = GetArrayType<T>::type;

    // Throw InvalidArrayTypeException unless other is an array of type T.
    TypedArray(const Array& other);
    TypedArray(Array&& other);

    // Throws CantIndexIntoEmptyArrayException for an array without elements
    // and InvalidArrayIndexException for index >= getNumberOfElements().
    // The element is read in place: the reference lives as long as the array.
    const T& operator[](std::size_t index) const;

    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
};

using StringArray = TypedArray<MATLABString>;
using CellArray = TypedArray<Array>;

}  // namespace matlab::data
