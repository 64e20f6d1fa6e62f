#pragma once

// The rule kinds of checkArguments and the one way an argument error is raised. The rules that
// read an argument list are templates: the list is complete only in the command's own unit, which
// includes mexAdapter.hpp, and that is where they are instantiated.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "MatlabDataArray.hpp"
#include "mex.hpp"

namespace kvx {

/// Raises a MATLAB error with `message` through the host's `error` function, with the engine and
/// the message factory that checkArguments took on entry. Never returns.
[[noreturn]] inline void raiseArgumentError(matlab::engine::MATLABEngine& engine, matlab::data::ArrayFactory& factory,
                                            const char* message) {
    engine.feval(u"error", 0, std::vector<matlab::data::Array>{factory.createScalar(std::string(message))});
    // The host's error always raises; should it ever return, the call still must not go on.
    throw std::runtime_error(message);
}

/// The input list holds exactly `count` inputs.
template <typename List>
bool hasInputCount(List& inputs, std::size_t count) {
    return static_cast<std::size_t>(inputs.size()) == count;
}

/// At most `count` outputs are requested (none always passes), compared as an unsigned count.
template <typename List>
bool requestsAtMost(List& outputs, std::size_t count) {
    return static_cast<std::size_t>(outputs.size()) <= count;
}

/// Type rules: the array's type alone decides; its size and values are never looked at.
inline bool isNoncomplexInt32(const matlab::data::Array& input) {
    return input.getType() == matlab::data::ArrayType::INT32;
}

inline bool isString(const matlab::data::Array& input) {
    return input.getType() == matlab::data::ArrayType::MATLAB_STRING;
}

inline bool isNoncomplexDouble(const matlab::data::Array& input) {
    return input.getType() == matlab::data::ArrayType::DOUBLE;
}

}  // namespace kvx
