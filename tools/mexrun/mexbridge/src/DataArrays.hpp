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

}  // namespace mexrun
