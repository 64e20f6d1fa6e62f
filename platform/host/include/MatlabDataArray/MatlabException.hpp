#pragma once

#include "detail/Export.hpp"

namespace matlab {

// Root of every exception that the host libraries throw.
class MATLAB_DATA_API Exception {
public:
    Exception() = default;
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    virtual ~Exception();
    virtual const char* what() const noexcept = 0;
};

}  // namespace matlab
