#pragma once

#include <exception>
#include <string>

#include "MatlabException.hpp"
#include "detail/Export.hpp"

namespace matlab {

// An allocation inside the Data API that failed.
class MATLAB_DATA_API OutOfMemoryException : public matlab::Exception {
public:
    explicit OutOfMemoryException(std::string message);
    ~OutOfMemoryException() override;
    const char* what() const noexcept override;

private:
    std::string message_;
};

namespace data {

namespace detail {

// Common base of the array exceptions: a message, reachable both as a matlab::Exception and as a
// std::exception.
class MATLAB_DATA_API MessageException : public matlab::Exception, public std::exception {
public:
    explicit MessageException(std::string message);
    ~MessageException() override;
    const char* what() const noexcept override;

private:
    std::string message_;
};

}  // namespace detail

// Each array exception has one constructor, from its message.

// Element index at or past the number of elements.
class MATLAB_DATA_API InvalidArrayIndexException : public detail::MessageException {
public:
    explicit InvalidArrayIndexException(std::string message);
    ~InvalidArrayIndexException() override;
};

// Any element index into an array without elements.
class MATLAB_DATA_API CantIndexIntoEmptyArrayException : public detail::MessageException {
public:
    explicit CantIndexIntoEmptyArrayException(std::string message);
    ~CantIndexIntoEmptyArrayException() override;
};

// A typed view taken of an array of another type.
class MATLAB_DATA_API InvalidArrayTypeException : public detail::MessageException {
public:
    explicit InvalidArrayTypeException(std::string message);
    ~InvalidArrayTypeException() override;
};

// An element value of the wrong type.
class MATLAB_DATA_API TypeMismatchException : public detail::MessageException {
public:
    explicit TypeMismatchException(std::string message);
    ~TypeMismatchException() override;
};

// 8-bit text with a byte above 0x7F, or UTF-16 text with a code unit above 0x7F where ASCII is
// required.
class MATLAB_DATA_API NonAsciiCharInInputDataException : public detail::MessageException {
public:
    explicit NonAsciiCharInInputDataException(std::string message);
    ~NonAsciiCharInInputDataException() override;
};

// Element data whose count does not fit the requested dimensions.
class MATLAB_DATA_API ElementCountMismatchException : public detail::MessageException {
public:
    explicit ElementCountMismatchException(std::string message);
    ~ElementCountMismatchException() override;
};

}  // namespace data
}  // namespace matlab
