#pragma once

#include <complex>
#include <cstdint>

#include "MatlabDataArray/Array.hpp"
#include "MatlabDataArray/String.hpp"

// Calls X(T) for every element type of a dense array, for the explicit
// instantiations that the library exports.
#define MATLAB_DATA_FOR_EACH_ELEMENT_TYPE(X) \
    X(bool)                                  \
    X(char16_t)                              \
    X(matlab::data::MATLABString)            \
    X(double)                                \
    X(float)                                 \
    X(std::int8_t)                           \
    X(std::uint8_t)                          \
    X(std::int16_t)                          \
    X(std::uint16_t)                         \
    X(std::int32_t)                          \
    X(std::uint32_t)                         \
    X(std::int64_t)                          \
    X(std::uint64_t)                         \
    X(std::complex<double>)                  \
    X(std::complex<float>)                   \
    X(std::complex<std::int8_t>)             \
    X(std::complex<std::uint8_t>)            \
    X(std::complex<std::int16_t>)            \
    X(std::complex<std::uint16_t>)           \
    X(std::complex<std::int32_t>)            \
    X(std::complex<std::uint32_t>)           \
    X(std::complex<std::int64_t>)            \
    X(std::complex<std::uint64_t>)           \
    X(matlab::data::Array)

// The same for sparse arrays.
#define MATLAB_DATA_FOR_EACH_SPARSE_TYPE(X) \
    X(bool)                                 \
    X(double)                               \
    X(std::complex<double>)
