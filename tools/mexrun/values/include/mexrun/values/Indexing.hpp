#pragma once

// Indexing with MATLAB's rules: x(i) by linear index, x(i,j,...) by subscripts, ':' for a whole
// dimension, logical masks, c{i} for a cell's element; assignment with growth (x(end+1) = v)
// and deletion (x(i) = []).

#include <cstddef>
#include <optional>
#include <vector>

#include "mexrun/values/ArrayClass.hpp"

namespace mexrun {

/// One index argument: a value, or null for a lone ':'.
using IndexArgs = std::vector<const Value*>;

/// Subscripts given as doubles, such as the interpreter has for x(i) and x(i, j) before making
/// any value of them.
struct Subscripts {
    const double* values = nullptr;
    std::size_t count = 0;
};

/// x(subscripts) when they select one element within x (dense x); nullopt otherwise, and
/// indexParen then gives the answer or the error.
std::optional<Value> elementAt(const Value& value, Subscripts subscripts);

/// x(subscripts) = rhs in place, for one element within x or just past the end of a vector, rhs
/// a scalar of x's class (or a double into an integer or single array); false, having changed
/// nothing, for any other case, which assignParenInPlace then does.
bool assignElementAt(Value& target, Subscripts subscripts, const Value& rhs);

/// What `end` stands for at position (from 0) of count indices into a value of these dimensions.
std::size_t endOf(const ArrayDimensions& dims, std::size_t position, std::size_t count);

/// The linear position (from 0) of the one element args select within value, when each is a
/// real positive integer scalar within its extent; nullopt otherwise.
std::optional<std::size_t> positionWithin(const Value& value, const IndexArgs& args);
std::optional<std::size_t> positionWithin(const Value& value, Subscripts subscripts);

/// x(args).
Value indexParen(const Value& value, const IndexArgs& args);

/// c{args}: the elements selected, one value each (strings give char vectors).
std::vector<Value> indexBrace(const Value& value, const IndexArgs& args);

/// x(args) = rhs, x being absent for a variable not yet defined; rhs of [] deletes.
Value assignParen(const std::optional<Value>& target, const IndexArgs& args, const Value& rhs);

/// c{args} = rhs.
Value assignBrace(const std::optional<Value>& target, const IndexArgs& args, const Value& rhs);

/// The same on the variable itself: one element is written in place when no other value shares
/// the elements (and a vector grows by one in amortised constant time). When they throw, target
/// is as it was.
void assignParenInPlace(std::optional<Value>& target, const IndexArgs& args, const Value& rhs);
void assignBraceInPlace(std::optional<Value>& target, const IndexArgs& args, const Value& rhs);

}  // namespace mexrun
