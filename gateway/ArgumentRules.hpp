#pragma once

// The rule kinds of checkArguments and the one way an argument error is raised.

#include <cstddef>
#include <string>

#include "mex.hpp"

namespace kvx {

/// Raises a MATLAB error with `message` through the host's `error` function. Never returns.
[[noreturn]] void raiseArgumentError(matlab::engine::MATLABEngine& engine, matlab::data::ArrayFactory& factory,
                                     const std::string& message);

/// The input list holds exactly `count` inputs.
bool hasInputCount(const matlab::mex::ArgumentList& inputs, std::size_t count) noexcept;

/// At most `count` outputs are requested (none always passes).
bool requestsAtMost(const matlab::mex::ArgumentList& outputs, std::size_t count) noexcept;

/// Type rules: the array's type alone decides; its size and values are never looked at.
bool isNoncomplexInt32(const matlab::data::Array& input) noexcept;
bool isString(const matlab::data::Array& input) noexcept;
bool isNoncomplexDouble(const matlab::data::Array& input) noexcept;

}  // namespace kvx
