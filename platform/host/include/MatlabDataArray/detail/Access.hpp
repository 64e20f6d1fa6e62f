#pragma once

#include <cstddef>
#include <vector>

#include "../Array.hpp"
#include "../ArrayDimensions.hpp"
#include "../String.hpp"
#include "Export.hpp"

namespace matlab::data::detail {

// Raw handles of arrays, for the adapter and the host side that pass arrays
// through C entry points, and what only the host side needs. Not part of
// MatlabDataArray.hpp; not for use by MEX code.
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

    // A cell array of the given arrays in column-major order (the host side
    // builds cells of any length; MEX code passes elements one by one).
    static Array createCell(ArrayDimensions dims, std::vector<Array> elements);

    // The strings of a dense string array that no other Array holds, for the host side to move
    // out of before it drops the array (a result it has just been handed); null when the array
    // is shared (its strings can then only be copied) or not a string array.
    static MATLABString* unsharedStrings(Array& array) noexcept;
};

}  // namespace matlab::data::detail
