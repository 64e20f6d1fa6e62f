#include "MatlabDataArray/Exceptions.hpp"

#include <utility>

#include "MatlabDataArray/MatlabException.hpp"

// The destructors are the key functions: defined here, they put the type
// information of every exception into this library, so that a throw in one
// module is caught by type in another.

matlab::Exception::~Exception() = default;

namespace matlab::data {

namespace detail {

MessageException::MessageException(std::string message) : message_(std::move(message)) {}
MessageException::~MessageException() = default;
const char* MessageException::what() const noexcept { return message_.c_str(); }

}  // namespace detail

InvalidArrayIndexException::InvalidArrayIndexException()
    : MessageException("Array index is invalid.") {}
InvalidArrayIndexException::InvalidArrayIndexException(std::string message)
    : MessageException(std::move(message)) {}
InvalidArrayIndexException::~InvalidArrayIndexException() = default;

CantIndexIntoEmptyArrayException::CantIndexIntoEmptyArrayException()
    : MessageException("Can't index into an empty array.") {}
CantIndexIntoEmptyArrayException::CantIndexIntoEmptyArrayException(std::string message)
    : MessageException(std::move(message)) {}
CantIndexIntoEmptyArrayException::~CantIndexIntoEmptyArrayException() = default;

InvalidArrayTypeException::InvalidArrayTypeException()
    : MessageException("Array type mismatch.") {}
InvalidArrayTypeException::InvalidArrayTypeException(std::string message)
    : MessageException(std::move(message)) {}
InvalidArrayTypeException::~InvalidArrayTypeException() = default;

TypeMismatchException::TypeMismatchException() : MessageException("Data type mismatch.") {}
TypeMismatchException::TypeMismatchException(std::string message)
    : MessageException(std::move(message)) {}
TypeMismatchException::~TypeMismatchException() = default;

NonAsciiCharInInputDataException::NonAsciiCharInInputDataException()
    : MessageException("Input data can only contain ASCII characters") {}
NonAsciiCharInInputDataException::NonAsciiCharInInputDataException(std::string message)
    : MessageException(std::move(message)) {}
NonAsciiCharInInputDataException::~NonAsciiCharInInputDataException() = default;

ElementCountMismatchException::ElementCountMismatchException()
    : MessageException("Number of elements does not match the array dimensions.") {}
ElementCountMismatchException::ElementCountMismatchException(std::string message)
    : MessageException(std::move(message)) {}
ElementCountMismatchException::~ElementCountMismatchException() = default;

}  // namespace matlab::data
