// Texts for the library's error codes.
#ifndef KORVEXM_ERROR_TEXT_HPP
#define KORVEXM_ERROR_TEXT_HPP

#include <cstdint>

namespace kvx {

// Writes the NUL-terminated text for code into a KVX_ERROR_STRING_SIZE-byte buffer.
void writeErrorText(std::int32_t code, char* buffer);

} // namespace kvx

#endif
