#pragma once

// Values as the host's Data API arrays, and back.

#include "MatlabDataArray.hpp"
#include "mexrun/values/Value.hpp"

namespace mexrun {

/// The factory makes the arrays; a caller making many keeps one.
matlab::data::Array toDataArray(const Value& value, matlab::data::ArrayFactory& factory);
matlab::data::Array toDataArray(const Value& value);
/// Throws RunError for a class the runner does not keep (struct, objects).
Value fromDataArray(matlab::data::Array array);
/// Whether value is a string scalar of at most Value::kSmallText characters, kept to be compared
/// with later results (sameStringScalar).
bool isSmallString(const Value& value) noexcept;
/// Whether array, held by the caller alone, is a string scalar with the text of value, itself a
/// small string: the result then shares value's elements rather than making its own.
bool sameStringScalar(matlab::data::Array& array, const Value& value) noexcept;

}  // namespace mexrun
