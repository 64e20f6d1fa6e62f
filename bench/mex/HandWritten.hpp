#pragma once

// The little that the hand-written reference MEX functions share. They do a deliverable's work
// (same rules, messages, conversions, library call and results) written out directly, with no
// gateway frame: the engine is taken only to raise an error, and elements are read in place.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "mex.hpp"

namespace handwritten {

/// Raises a MATLAB error through the host's `error` function; never returns.
[[noreturn]] inline void fail(matlab::mex::Function& function, const char* message) {
    matlab::data::ArrayFactory factory;
    function.getEngine()->feval(u"error", 0, std::vector<matlab::data::Array>{factory.createScalar(message)});
    throw std::runtime_error(message);
}

inline bool isType(const matlab::data::Array& input, matlab::data::ArrayType type) noexcept {
    return input.getType() == type;
}

/// The host's index errors for element `index` of an array of `count` elements.
inline void requireIndex(std::size_t index, std::size_t count) {
    if (count == 0) {
        throw matlab::data::CantIndexIntoEmptyArrayException();
    }
    if (index >= count) {
        throw matlab::data::InvalidArrayIndexException();
    }
}

/// Element `index` of a view, read in place.
template <typename T>
const T& element(const matlab::data::TypedArray<T>& view, std::size_t index) {
    requireIndex(index, view.getNumberOfElements());
    return view.begin()[index];
}

/// Copies ASCII code units to bytes; the host's non-ASCII error for any other unit.
inline void copyAscii(const matlab::data::String& units, char* bytes) {
    for (const char16_t unit : units) {
        if ((unit & 0xFF80) != 0) {
            throw matlab::data::NonAsciiCharInInputDataException("Input data can only contain ASCII characters");
        }
        *bytes++ = static_cast<char>(unit);
    }
}

/// The 8-bit text of a string element: "Missing string" for a missing one.
inline std::string ascii(const matlab::data::MATLABString& text) {
    if (!text.has_value()) {
        throw std::runtime_error("Missing string");
    }
    const matlab::data::String& units = *text;
    std::string bytes(units.size(), '\0');
    copyAscii(units, bytes.data());
    return bytes;
}

}  // namespace handwritten
