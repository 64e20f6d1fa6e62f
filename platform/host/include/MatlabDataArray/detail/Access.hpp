#pragma once

#include <cstddef>

#include "../Array.hpp"
#include "Export.hpp"

namespace matlab::data::detail {

// Raw handles of arrays, for the host side that passes arrays through C
// entry points. Not for use by MEX code.
struct MATLAB_DATA_API Access {
    // The array's implementation, borrowed: valid while the array lives.
    // Null for a default-constructed Array.
    static void* getHandle(const Array& array) noexcept;

    // A new Array that takes its own reference to handle; null gives a
    // default-constructed Array.
    static Array fromHandle(void* handle) noexcept;

    // Number of array implementation objects alive in this process; lets
    // host tests check that every reference was given back.
    static std::size_t liveArrays() noexcept;
};

}  // namespace matlab::data::detail
