// Texts for the library's error codes.
#pragma once

#include <cstdint>

namespace korvexm {

// Writes the NUL-terminated text for code into a KVX_ERROR_STRING_SIZE-byte buffer.
void writeErrorText(std::int32_t code, char* buffer);

}  // namespace korvexm
