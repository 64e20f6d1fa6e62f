#pragma once

#include <atomic>
#include <cstddef>

#include "MatlabDataArray/ArrayDimensions.hpp"
#include "MatlabDataArray/Array.hpp"
#include "MatlabDataArray/ArrayType.hpp"

namespace matlab::data::impl {

struct Destruction;

// The object behind every Array: type, normalised dimensions and an
// intrusive reference count, so that one raw pointer can stand for the
// array across C entry points. Created with one reference.
class ArrayImpl {
public:
    ArrayImpl(ArrayType type, ArrayDimensions dims);
    // count is the product of dims, already worked out by the caller.
    ArrayImpl(ArrayType type, ArrayDimensions dims, std::size_t count);
    ArrayImpl(const ArrayImpl&) = delete;
    ArrayImpl& operator=(const ArrayImpl&) = delete;
    virtual ~ArrayImpl();

    ArrayType type() const noexcept { return type_; }
    const ArrayDimensions& dimensions() const noexcept { return dims_; }
    std::size_t numberOfElements() const noexcept { return numel_; }

    // Whether another Array holds this object too (a write then copies it first).
    bool shared() const noexcept { return references_.load(std::memory_order_acquire) > 1; }

    void retain() const noexcept;
    // Destroys the object when the last reference goes.
    void release() const noexcept;

    static std::size_t liveCount() noexcept;

private:
    // Destroys a cell or struct without nesting one call per level of arrays held.
    void destroyNested(Destruction& d) const noexcept;

    ArrayType type_;
    ArrayDimensions dims_;
    std::size_t numel_;
    mutable std::atomic<std::size_t> references_{1};
    mutable const ArrayImpl* nextPending_ = nullptr;  // while waiting to be destroyed
};

// The library's own way into an Array's implementation.
struct Internals {
    // An Array that takes over the one reference impl was created with.
    static Array adopt(ArrayImpl* impl) noexcept { return Array(impl); }
    static const ArrayImpl* implOf(const Array& array) noexcept { return array.pImpl_; }
};

inline Array adoptArray(ArrayImpl* impl) noexcept { return Internals::adopt(impl); }

// True for a default-constructed Array, which holds no implementation.
inline bool isNoArray(const Array& array) noexcept { return Internals::implOf(array) == nullptr; }

}  // namespace matlab::data::impl
