#pragma once

#include <atomic>
#include <cstddef>

#include "MatlabDataArray/ArrayDimensions.hpp"
#include "MatlabDataArray/ArrayType.hpp"

namespace matlab::data::impl {

// The object behind every Array: type, normalised dimensions and an
// intrusive reference count, so that one raw pointer can stand for the
// array across C entry points. Created with one reference.
class ArrayImpl {
public:
    ArrayImpl(ArrayType type, ArrayDimensions dims);
    ArrayImpl(const ArrayImpl&) = delete;
    ArrayImpl& operator=(const ArrayImpl&) = delete;
    virtual ~ArrayImpl();

    ArrayType type() const noexcept { return type_; }
    const ArrayDimensions& dimensions() const noexcept { return dims_; }
    std::size_t numberOfElements() const noexcept { return numel_; }

    void retain() const noexcept;
    // Destroys the object when the last reference goes.
    void release() const noexcept;

    static std::size_t liveCount() noexcept;

private:
    ArrayType type_;
    ArrayDimensions dims_;
    std::size_t numel_;
    mutable std::atomic<std::size_t> references_{1};
};

}  // namespace matlab::data::impl
