#pragma once

#include <stdexcept>
#include <string>

namespace mexhost {

/// A MATLAB error as the caller of a MEX function sees it: a message and an identifier.
class MatlabError : public std::runtime_error {
public:
    MatlabError(const std::string& message, std::string identifier)
        : std::runtime_error(message), identifier_(std::move(identifier)) {}

    const std::string& identifier() const noexcept { return identifier_; }

private:
    std::string identifier_;
};

}  // namespace mexhost
