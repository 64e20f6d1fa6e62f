#pragma once

// Result creation and storing into output slots.
//
// Result k goes only where the caller can receive it: into slot k when k < max(nargout, 1).
// MATLAB backs nargout with max(nargout, 1) slots, so storing every result unconditionally would
// make `h = KVX_OpenS(...)` fail after the device call and lose the handle. A result meant for a
// slot the host did not provide still ends the call with "ArgumentList index out of range.".
//
// These read the output list, so they are templates, instantiated in the command's own unit.

#include <cstddef>
#include <cstdint>
#include <string>

#include "MatlabDataArray.hpp"
#include "mex.hpp"

namespace kvx {

/// True when result `k` is one the caller can receive.
template <typename List>
bool isReceived(List& outputs, std::size_t k) {
    const auto requested = static_cast<std::size_t>(outputs.size());
    return k < (requested > 1 ? requested : 1);
}

template <typename List>
void storeInt32(matlab::data::ArrayFactory& factory, List& outputs, std::size_t k, std::int32_t value) {
    if (isReceived(outputs, k)) {
        outputs[k] = factory.createScalar<std::int32_t>(value);
    }
}

template <typename List>
void storeDouble(matlab::data::ArrayFactory& factory, List& outputs, std::size_t k, double value) {
    if (isReceived(outputs, k)) {
        outputs[k] = factory.createScalar<double>(value);
    }
}

/// The text must be ASCII: a byte from 0x80 up throws the host's non-ASCII exception.
template <typename List>
void storeString(matlab::data::ArrayFactory& factory, List& outputs, std::size_t k, const std::string& text) {
    if (isReceived(outputs, k)) {
        outputs[k] = factory.createScalar(text);
    }
}

}  // namespace kvx
