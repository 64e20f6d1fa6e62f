#pragma once

#include <cstddef>
#include <vector>

namespace matlab::data {

// Size of each dimension, first dimension first. Arrays always report at
// least two dimensions.
using ArrayDimensions = std::vector<std::size_t>;

}  // namespace matlab::data
