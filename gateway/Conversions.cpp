#include "gateway/Conversions.hpp"

#include <stdexcept>

namespace kvx {

std::int32_t int32Element(const matlab::data::Array& input, std::size_t index) {
    const matlab::data::TypedArray<std::int32_t> view(input);
    return view[index];
}

double doubleElement(const matlab::data::TypedArray<double>& view, std::size_t index) { return view[index]; }

std::string stringElement(const matlab::data::Array& input, std::size_t index) {
    return stringElement(matlab::data::StringArray(input), index);
}

std::string stringElement(const matlab::data::StringArray& view, std::size_t index) {
    return asciiText(view[index]);
}

std::string asciiText(const matlab::data::MATLABString& element) {
    if (!element.has_value()) {
        throw std::runtime_error("Missing string");
    }
    const matlab::data::String& text = *element;
    for (const char16_t unit : text) {
        if ((unit & 0xFF80) != 0) {
            throw matlab::data::NonAsciiCharInInputDataException("Input data can only contain ASCII characters");
        }
    }
    // Every unit is below 0x80, so each narrows to the byte of the same value.
    return std::string(text.begin(), text.end());
}

}  // namespace kvx
