#pragma once

#include <string>

#include "String.hpp"
#include "TypedArray.hpp"
#include "detail/Export.hpp"

namespace matlab::data {

// View of a char array with its text as a whole.
class MATLAB_DATA_API CharArray : public TypedArray<char16_t> {
public:
    // Throw InvalidArrayTypeException unless other is a char array.
    CharArray(const Array& other);
    CharArray(Array&& other);

    // One byte per element; NonAsciiCharInInputDataException for any code
    // unit above 0x7F.
    std::string toAscii() const;
    String toUTF16() const;
};

}  // namespace matlab::data
