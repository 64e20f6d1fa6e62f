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

/// Element `index` of a view, read in place; the host's index errors for a bad index.
template <typename T>
const T& element(const matlab::data::TypedArray<T>& view, std::size_t index) {
    const std::size_t count = view.getNumberOfElements();
    if (count == 0) {
        throw matlab::data::CantIndexIntoEmptyArrayException();
    }
    if (index >= count) {
        throw matlab::data::InvalidArrayIndexException();
    }
    return view.begin()[index];
}

/// Appends the ASCII bytes of a string element to `out`, one per code unit.
inline void appendAscii(const matlab::data::MATLABString& text, std::string& out) {
    if (!text.has_value()) {
        throw std::runtime_error("Missing string");
    }
    for (const char16_t unit : *text) {
        if ((unit & 0xFF80) != 0) {
            throw matlab::data::NonAsciiCharInInputDataException("Input data can only contain ASCII characters");
        }
        out.push_back(static_cast<char>(unit));
    }
}

inline std::string ascii(const matlab::data::MATLABString& text) {
    std::string out;
    if (text.has_value()) {
        out.reserve(text->size());
    }
    appendAscii(text, out);
    return out;
}

}  // namespace handwritten
