#pragma once

// Readers of 1x1 results. Each throws std::runtime_error when the array is not a 1x1 of its
// class, so a wrong result fails the caller's check instead of reading past it.

#include <cstdint>
#include <string>

#include "MatlabDataArray.hpp"

namespace kvxtest {

/// The text of a 1x1 string array; a missing string is no text and throws.
std::u16string textOf(const matlab::data::Array& array);
std::int32_t int32Of(const matlab::data::Array& array);
double doubleOf(const matlab::data::Array& array);

}  // namespace kvxtest
