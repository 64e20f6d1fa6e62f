#pragma once

// The shared lists of values a type rule refuses, each with a name for the case it makes.

#include <utility>
#include <vector>

#include "MatlabDataArray.hpp"

namespace kvxtest {

using NamedArrays = std::vector<std::pair<const char*, matlab::data::Array>>;

/// Refused by the noncomplex-int32 rule: a double, uint32, int64, a char digit, a string digit and
/// a complex int32.
NamedArrays notInt32();
/// Refused by the string rule: a char vector, a cell of a char vector, a double and an int32.
NamedArrays notString();
/// Refused by the noncomplex-double rule: int32, single, complex double, logical, sparse double,
/// a char digit and a string digit.
NamedArrays notDouble();

/// The list for the rule that accepts `type` (INT32, MATLAB_STRING or DOUBLE).
NamedArrays refusedBy(matlab::data::ArrayType type);

}  // namespace kvxtest
