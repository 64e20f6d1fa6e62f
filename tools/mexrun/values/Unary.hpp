#pragma once

// Unary minus and plus.

#include "ArrayClass.hpp"

namespace mexrun {

/// -x: numbers keep their class (integers saturate); logical and char become double.
Array negate(const Array& value);

/// +x: logical and char become double; numbers are unchanged.
Array unaryPlus(const Array& value);

}  // namespace mexrun
