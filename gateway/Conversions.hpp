#pragma once

// Input conversions: one element of a host array to a plain value for the device library.

#include <cstddef>
#include <cstdint>
#include <string>

#include "mex.hpp"

namespace kvx {

/// Element `index` of an int32 input. Indexing an empty array or past the end throws the host's
/// index exception.
std::int32_t int32Element(const matlab::data::Array& input, std::size_t index);

/// Element `index` of a double input's view, bit for bit.
double doubleElement(const matlab::data::TypedArray<double>& view, std::size_t index);

/// Element `index` of a string input as 8-bit ASCII text (see asciiText). The view form serves
/// loops over many elements.
std::string stringElement(const matlab::data::Array& input, std::size_t index);
std::string stringElement(const matlab::data::StringArray& view, std::size_t index);

/// One byte per UTF-16 code unit. A missing string throws std::runtime_error "Missing string"; a
/// code unit above 0x7F throws the host's non-ASCII exception. U+0000 stays in the text as a NUL
/// byte, so the device library sees the text cut there.
std::string asciiText(const matlab::data::MATLABString& element);

}  // namespace kvx
