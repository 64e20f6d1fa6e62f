#include "Checks.hpp"

#include "MatlabDataArray/Exceptions.hpp"

namespace matlab::data::impl {

void requireType(const Array& array, ArrayType expected) {
    if (array.getType() != expected) {
        throw InvalidArrayTypeException();
    }
}

std::size_t checkedIndex(std::size_t count, std::size_t index) {
    if (count == 0) {
        throw CantIndexIntoEmptyArrayException();
    }
    if (index >= count) {
        throw InvalidArrayIndexException();
    }
    return index;
}

}  // namespace matlab::data::impl
