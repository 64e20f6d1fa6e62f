#include "Checks.hpp"

#include "MatlabDataArray/Exceptions.hpp"
#include "Texts.hpp"

namespace matlab::data::impl {

void requireType(const Array& array, ArrayType expected) {
    if (array.getType() != expected) {
        throw InvalidArrayTypeException(texts::kViewType);
    }
}

std::size_t checkedIndex(std::size_t count, std::size_t index) {
    if (count == 0) {
        throw CantIndexIntoEmptyArrayException(texts::kEmptyArray);
    }
    if (index >= count) {
        throw InvalidArrayIndexException(texts::kInvalidIndex);
    }
    return index;
}

}  // namespace matlab::data::impl
