#include "MatlabDataArray/CharArray.hpp"

#include <utility>

#include "Ascii.hpp"

namespace matlab::data {

CharArray::CharArray(const Array& other) : TypedArray<char16_t>(other) {}

CharArray::CharArray(Array&& other) : TypedArray<char16_t>(std::move(other)) {}

std::string CharArray::toAscii() const { return impl::narrowAscii(toUTF16()); }

String CharArray::toUTF16() const { return String(begin(), end()); }

}  // namespace matlab::data
