#pragma once

#include <cstddef>
#include <utility>

#include "ArrayImpl.hpp"

namespace matlab::data::impl {

// A sparse array keeps only how many elements it stores.
class SparseArrayImpl final : public ArrayImpl {
public:
    SparseArrayImpl(ArrayType type, ArrayDimensions dims, std::size_t nonZeroCount)
        : ArrayImpl(type, std::move(dims)), nonZeroCount_(nonZeroCount) {}

    std::size_t nonZeroCount() const noexcept { return nonZeroCount_; }

private:
    std::size_t nonZeroCount_;
};

}  // namespace matlab::data::impl
