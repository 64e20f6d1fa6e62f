#include "Ascii.hpp"

#include "MatlabDataArray/Exceptions.hpp"
#include "Texts.hpp"

namespace matlab::data::impl {

String widenAscii(const std::string& text) {
    String wide;
    wide.reserve(text.size());
    for (const char byte : text) {
        const auto unit = static_cast<unsigned char>(byte);
        if (unit > 0x7F) {
            throw NonAsciiCharInInputDataException(texts::kNonAscii);
        }
        wide.push_back(static_cast<char16_t>(unit));
    }
    return wide;
}

std::string narrowAscii(const String& text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (const char16_t unit : text) {
        if (unit > 0x7F) {
            throw NonAsciiCharInInputDataException(texts::kNonAscii);
        }
        narrow.push_back(static_cast<char>(unit));
    }
    return narrow;
}

}  // namespace matlab::data::impl
