#pragma once

#include <string>

#include "Optional.hpp"

namespace matlab::data {

// Text of a string or char array, one UTF-16 code unit per element.
using String = std::basic_string<char16_t>;

// One element of a string array; a missing string holds no text.
using MATLABString = optional<String>;

}  // namespace matlab::data
