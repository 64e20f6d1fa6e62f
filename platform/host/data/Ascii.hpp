#pragma once

#include <string>

#include "MatlabDataArray/String.hpp"

namespace matlab::data::impl {

// One code unit per byte; NonAsciiCharInInputDataException for any byte with
// its high bit set.
String widenAscii(const std::string& text);

// One byte per code unit; NonAsciiCharInInputDataException for any code unit
// above 0x7F.
std::string narrowAscii(const String& text);

}  // namespace matlab::data::impl
