#pragma once

#include <exception>
#include <string>

#include "MatlabDataArray.hpp"
#include "mex/Visibility.hpp"

namespace matlab {
namespace engine {

/// Failure of an engine or MEX API operation, carrying its text.
class MEX_API Exception : public matlab::Exception, public std::exception {
public:
    Exception();
    explicit Exception(const std::string& message);
    ~Exception() override;
    const char* what() const noexcept override;

private:
    std::string message_;
};

/// A MATLAB error raised by a function that the engine ran.
class MEX_API MATLABException : public Exception {
public:
    MATLABException(const std::string& message, const std::u16string& id, const std::u16string& text);
    ~MATLABException() override;
    std::u16string getMessageID() const;
    std::u16string getMessageText() const;

private:
    std::u16string id_;
    std::u16string text_;
};

}  // namespace engine
}  // namespace matlab
