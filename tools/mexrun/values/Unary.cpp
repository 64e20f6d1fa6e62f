#include "Unary.hpp"

#include "Numeric.hpp"
#include "RunError.hpp"

namespace mexrun {
namespace {

Numbers numbersFor(const Array& value, const char* op) {
    const ArrayType type = value.getType();
    if (!holdsNumbers(type)) {
        throw RunError(std::string("Undefined unary operator '") + op + "' for input arguments of type '" +
                       className(type) + "'.");
    }
    return readNumbers(value);
}

ArrayType resultClass(ArrayType type) {
    const ArrayType real = realType(type);
    return real == ArrayType::LOGICAL || real == ArrayType::CHAR ? ArrayType::DOUBLE : real;
}

}  // namespace

Array negate(const Array& value) {
    Numbers numbers = numbersFor(value, "-");
    for (auto& v : numbers.re) {
        v = v.negated();
    }
    for (auto& v : numbers.im) {
        v = v.negated();
    }
    return convertNumbers(numbers, resultClass(numbers.type));
}

Array unaryPlus(const Array& value) {
    const Numbers numbers = numbersFor(value, "+");
    if (resultClass(numbers.type) == realType(numbers.type)) {
        return value;
    }
    return convertNumbers(numbers, ArrayType::DOUBLE);
}

}  // namespace mexrun
