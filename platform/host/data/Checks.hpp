#pragma once

#include <cstddef>

#include "MatlabDataArray/Array.hpp"
#include "MatlabDataArray/ArrayType.hpp"

namespace matlab::data::impl {

// InvalidArrayTypeException unless array is of type expected.
void requireType(const Array& array, ArrayType expected);

// index itself when it addresses one of count elements; otherwise
// CantIndexIntoEmptyArrayException (count 0) or InvalidArrayIndexException.
std::size_t checkedIndex(std::size_t count, std::size_t index);

}  // namespace matlab::data::impl
