#include "kit/Slots.hpp"

#include <stdexcept>

namespace kvxtest {
namespace {

void requireScalar(const matlab::data::Array& array, matlab::data::ArrayType type, const char* what) {
    if (array.getType() != type || array.getDimensions() != matlab::data::ArrayDimensions{1, 1}) {
        throw std::runtime_error(std::string("the result is not a 1x1 ") + what);
    }
}

}  // namespace

std::u16string textOf(const matlab::data::Array& array) {
    requireScalar(array, matlab::data::ArrayType::MATLAB_STRING, "string");
    const matlab::data::StringArray view(array);
    const matlab::data::MATLABString element = view[0];
    if (!element.has_value()) {
        throw std::runtime_error("the result is a missing string");
    }
    return *element;
}

std::int32_t int32Of(const matlab::data::Array& array) {
    requireScalar(array, matlab::data::ArrayType::INT32, "int32");
    return matlab::data::TypedArray<std::int32_t>(array)[0];
}

double doubleOf(const matlab::data::Array& array) {
    requireScalar(array, matlab::data::ArrayType::DOUBLE, "double");
    return matlab::data::TypedArray<double>(array)[0];
}

}  // namespace kvxtest
