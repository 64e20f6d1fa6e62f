#pragma once

#include <cstddef>

#include "Array.hpp"
#include "detail/Export.hpp"

namespace matlab::data {

// View of a struct array. Only its type, dimensions and number of fields
// are visible; fields are not stored.
class MATLAB_DATA_API StructArray : public Array {
public:
    // Throw InvalidArrayTypeException unless other is a struct array.
    StructArray(const Array& other);
    StructArray(Array&& other);

    std::size_t getNumberOfFields() const noexcept;
};

}  // namespace matlab::data
