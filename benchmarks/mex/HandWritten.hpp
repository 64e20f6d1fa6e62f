#pragma once

// The little that the hand-written reference MEX functions share. They do a deliverable's work
// (same rules, messages, conversions, library call and results) written out directly, with no
// gateway frame: the engine is taken only to raise an error, and elements are read through the
// host's checked element access.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "MatlabDataArray.hpp"
#include "mex.hpp"

namespace handwritten {

/// Raises a MATLAB error through the host's `error` function; never returns.
[[noreturn]] inline void fail(matlab::mex::Function& function, const char* message) {
    matlab::data::ArrayFactory factory;
    function.getEngine()->feval(u"error", 0, std::vector<matlab::data::Array>{factory.createScalar(message)});
    throw std::runtime_error(message);
}

inline bool isType(const matlab::data::Array& input, matlab::data::ArrayType type) { return input.getType() == type; }

/// Element `index` of a view; the host's index errors for a missing one.
template <typename T>
T element(const matlab::data::TypedArray<T>& view, std::size_t index) {
    return view[index];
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
