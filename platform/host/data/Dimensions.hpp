#pragma once

#include <cstddef>

#include "MatlabDataArray/ArrayDimensions.hpp"

namespace matlab::data::impl {

// At least two dimensions (padded with 1), no trailing 1s past the second.
ArrayDimensions normalizeDimensions(ArrayDimensions dims);

// Product of the dimensions; std::length_error when it overflows.
std::size_t countElements(const ArrayDimensions& dims);

}  // namespace matlab::data::impl
