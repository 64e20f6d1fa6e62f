#pragma once

// MATLAB's operators on values, with its class rules: integer arithmetic rounds and saturates,
// an integer mixed with a double (or logical or char) gives that integer class, integers of
// two classes do not mix, single wins over double, comparisons and & | ~ give logical, and
// string + joins texts. Element-wise operators expand singleton dimensions implicitly.

#include "mexrun/base/Operator.hpp"
#include "mexrun/values/ArrayClass.hpp"

namespace mexrun {

/// a op b for every binary operator but && and ||.
Value binaryOp(Operator op, const Value& a, const Value& b);

/// The class of arithmetic on a and b (numbers, logicals or chars); throws RunError for two
/// integer classes.
ArrayType arithmeticClassOf(const Value& a, const Value& b);

/// op a for -, +, ~ and the two transposes.
Value unaryOp(Operator op, const Value& a);

/// Whether a condition holds, as if and while decide: every element nonzero and at least one.
bool isTrue(const Value& value);

/// A logical scalar for && and ||; throws RunError otherwise.
bool logicalScalar(const Value& value, Operator op);

/// first:step:last without its elements: a for loop takes them one at a time.
struct RangeSteps {
    ArrayType type = ArrayType::DOUBLE;  // the class of the elements
    double first = 0;
    double step = 1;
    double last = 0;
    std::size_t count = 0;
    bool endsOnLast = false;  // the last element is `last` itself

    /// Element k: first + k*step, the last one exact when the range reaches its end.
    double at(std::size_t k) const noexcept;
    Value element(std::size_t k) const;
};

/// The range first:last or first:step:last (step null for 1); throws RunError as range does.
RangeSteps rangeOf(const Value& first, const Value* step, const Value& last);

/// first:last or first:step:last (step null for 1).
Value range(const Value& first, const Value* step, const Value& last);

}  // namespace mexrun
