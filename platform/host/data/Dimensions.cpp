#include "Dimensions.hpp"

#include <stdexcept>

namespace matlab::data::impl {
namespace {

[[noreturn]] void throwTooLarge() { throw std::length_error("Array dimensions are too large."); }

}  // namespace

ArrayDimensions normalizeDimensions(ArrayDimensions dims) {
    while (dims.size() < 2) {
        dims.push_back(1);
    }
    while (dims.size() > 2 && dims.back() == 1) {
        dims.pop_back();
    }
    return dims;
}

std::size_t countElements(const ArrayDimensions& dims) {
    std::size_t count = 1;
    if (dims.size() == 2) {  // most arrays: without the loop
        if (__builtin_mul_overflow(dims[0], dims[1], &count)) {
            throwTooLarge();
        }
        return count;
    }
    for (const std::size_t extent : dims) {
        if (__builtin_mul_overflow(count, extent, &count)) {
            throwTooLarge();
        }
    }
    return count;
}

}  // namespace matlab::data::impl
