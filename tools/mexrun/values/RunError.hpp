#pragma once

#include <stdexcept>
#include <string>

namespace mexrun {

/// An error of a running statement, shown as MATLAB shows it: `Error using FUNCTION` and the
/// message, or the message alone when no function raised it.
class RunError : public std::runtime_error {
public:
    explicit RunError(const std::string& message) : std::runtime_error(message) {}
    RunError(std::string function, const std::string& message)
        : std::runtime_error(message), function_(std::move(function)) {}

    const std::string& function() const noexcept { return function_; }

private:
    std::string function_;
};

}  // namespace mexrun
