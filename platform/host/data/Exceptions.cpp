#include "MatlabDataArray/Exceptions.hpp"

#include <utility>

#include "MatlabDataArray/MatlabException.hpp"

// The destructors are the key functions: defined here, they put the type information of every
// exception into this library, so that a throw in one module is caught by type in another.

matlab::Exception::~Exception() = default;

namespace matlab {

OutOfMemoryException::OutOfMemoryException(std::string message) : message_(std::move(message)) {}
OutOfMemoryException::~OutOfMemoryException() = default;
const char* OutOfMemoryException::what() const noexcept { return message_.c_str(); }

namespace data {

namespace detail {

MessageException::MessageException(std::string message) : message_(std::move(message)) {}
MessageException::~MessageException() = default;
const char* MessageException::what() const noexcept { return message_.c_str(); }

}  // namespace detail

#define MATLAB_DATA_EXCEPTION(NAME)                                           \
    NAME::NAME(std::string message) : MessageException(std::move(message)) {} \
    NAME::~NAME() = default;

MATLAB_DATA_EXCEPTION(InvalidArrayIndexException)
MATLAB_DATA_EXCEPTION(CantIndexIntoEmptyArrayException)
MATLAB_DATA_EXCEPTION(InvalidArrayTypeException)
MATLAB_DATA_EXCEPTION(TypeMismatchException)
MATLAB_DATA_EXCEPTION(NonAsciiCharInInputDataException)
MATLAB_DATA_EXCEPTION(ElementCountMismatchException)

#undef MATLAB_DATA_EXCEPTION

}  // namespace data
}  // namespace matlab
