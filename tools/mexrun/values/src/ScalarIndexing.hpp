#pragma once

// The common cases of indexing done without taking the value apart: x(i), x(i,j) of one element
// read in constant time, and x(i) = v, x(end+1) = v, c{i} = v of one element written in place
// (growing a vector by one element in amortised constant time). Each returns false when its
// case does not apply; the general path then does the work and reports any error.

#include <cstddef>
#include <optional>

#include "mexrun/values/Indexing.hpp"

namespace mexrun {

/// The linear position (from 0) that args select in an array of these dimensions and count
/// elements, when each is a real positive integer scalar within its extent.
std::optional<std::size_t> onePosition(const ArrayDimensions& dims, const IndexArgs& args, std::size_t count);
std::optional<std::size_t> onePosition(const ArrayDimensions& dims, Subscripts subscripts, std::size_t count);

/// x(args) when args select one element within x.
bool readOne(const Value& value, const IndexArgs& args, Value& result);
bool readOne(const Value& value, Subscripts subscripts, Value& result);

/// x(args) = rhs in place, for one element within x or just past the end of a vector, rhs a
/// scalar of x's class (or a double into an integer or single array). With brace, c{args} = rhs
/// for a cell array x.
bool writeOne(Value& target, const IndexArgs& args, const Value& rhs, bool brace);
bool writeOne(Value& target, Subscripts subscripts, const Value& rhs, bool brace);

}  // namespace mexrun
