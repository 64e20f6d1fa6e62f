#pragma once

#include <complex>
#include <cstdint>

#include "ArrayType.hpp"
#include "String.hpp"

namespace matlab::data {

class Array;

// Maps an element type to the type of a dense array of it. Only the
// specialised types are element types.
template <typename T>
struct GetArrayType;

#define MATLAB_DATA_ELEMENT_TYPE(T, TAG)                  \
    template <>                                           \
    struct GetArrayType<T> {                              \
        static constexpr ArrayType type = ArrayType::TAG; \
    };

MATLAB_DATA_ELEMENT_TYPE(bool, LOGICAL)
MATLAB_DATA_ELEMENT_TYPE(char16_t, CHAR)
MATLAB_DATA_ELEMENT_TYPE(MATLABString, MATLAB_STRING)
MATLAB_DATA_ELEMENT_TYPE(double, DOUBLE)
MATLAB_DATA_ELEMENT_TYPE(float, SINGLE)
MATLAB_DATA_ELEMENT_TYPE(std::int8_t, INT8)
MATLAB_DATA_ELEMENT_TYPE(std::uint8_t, UINT8)
MATLAB_DATA_ELEMENT_TYPE(std::int16_t, INT16)
MATLAB_DATA_ELEMENT_TYPE(std::uint16_t, UINT16)
MATLAB_DATA_ELEMENT_TYPE(std::int32_t, INT32)
MATLAB_DATA_ELEMENT_TYPE(std::uint32_t, UINT32)
MATLAB_DATA_ELEMENT_TYPE(std::int64_t, INT64)
MATLAB_DATA_ELEMENT_TYPE(std::uint64_t, UINT64)
MATLAB_DATA_ELEMENT_TYPE(std::complex<double>, COMPLEX_DOUBLE)
MATLAB_DATA_ELEMENT_TYPE(std::complex<float>, COMPLEX_SINGLE)
MATLAB_DATA_ELEMENT_TYPE(std::complex<std::int8_t>, COMPLEX_INT8)
MATLAB_DATA_ELEMENT_TYPE(std::complex<std::uint8_t>, COMPLEX_UINT8)
MATLAB_DATA_ELEMENT_TYPE(std::complex<std::int16_t>, COMPLEX_INT16)
MATLAB_DATA_ELEMENT_TYPE(std::complex<std::uint16_t>, COMPLEX_UINT16)
MATLAB_DATA_ELEMENT_TYPE(std::complex<std::int32_t>, COMPLEX_INT32)
MATLAB_DATA_ELEMENT_TYPE(std::complex<std::uint32_t>, COMPLEX_UINT32)
MATLAB_DATA_ELEMENT_TYPE(std::complex<std::int64_t>, COMPLEX_INT64)
MATLAB_DATA_ELEMENT_TYPE(std::complex<std::uint64_t>, COMPLEX_UINT64)
MATLAB_DATA_ELEMENT_TYPE(Array, CELL)

#undef MATLAB_DATA_ELEMENT_TYPE

// Maps an element type to the type of a sparse array of it.
template <typename T>
struct GetSparseArrayType;

template <>
struct GetSparseArrayType<bool> {
    static constexpr ArrayType type = ArrayType::SPARSE_LOGICAL;
};
template <>
struct GetSparseArrayType<double> {
    static constexpr ArrayType type = ArrayType::SPARSE_DOUBLE;
};
template <>
struct GetSparseArrayType<std::complex<double>> {
    static constexpr ArrayType type = ArrayType::SPARSE_COMPLEX_DOUBLE;
};

}  // namespace matlab::data
