#pragma once

#include <cstddef>

#include "Array.hpp"
#include "GetArrayType.hpp"
#include "detail/Export.hpp"

namespace matlab::data {

// View of a 2-D sparse array of bool, double or std::complex<double>. Only
// its type, dimensions and count of stored elements are visible.
template <typename T>
class MATLAB_DATA_API SparseArray : public Array {
public:
    static constexpr ArrayType type = GetSparseArrayType<T>::type;

    // Throw InvalidArrayTypeException unless other is a sparse array of T.
    SparseArray(const Array& other);
    SparseArray(Array&& other);

    std::size_t getNumberOfNonZeroElements() const noexcept;
};

}  // namespace matlab::data
