#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "ArrayImpl.hpp"
#include "MatlabDataArray/ArrayFactory.hpp"
#include "MatlabDataArray/GetArrayType.hpp"

namespace matlab::data::impl {

// A dense array: one element of type T per position. Its type tag is the
// one that GetArrayType gives for T, so a check of the tag is enough to
// know the element type.
template <typename T>
class DenseArrayImpl : public ArrayImpl {
public:
    // elements holds count values, count being the product of dims; the caller has checked.
    DenseArrayImpl(ArrayDimensions dims, std::size_t count, buffer_ptr_t<T> elements)
        : ArrayImpl(GetArrayType<T>::type, std::move(dims), count), elements_(std::move(elements)) {}

    const T* elements() const noexcept { return elements_.get(); }

protected:
    // For an array that keeps its elements inside itself: the pointer then frees nothing.
    void holdInside(T* elements) noexcept { elements_ = buffer_ptr_t<T>(elements, &keepElements); }

private:
    static void keepElements(void*) noexcept {}

    buffer_ptr_t<T> elements_;
};

// Element types whose elements may live inside the array object: plain values, copied bit for
// bit and destroyed without any work.
template <typename T>
inline constexpr bool kCanHoldInside = (std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

// Bytes of elements that a small array keeps inside itself rather than in a buffer of their own.
inline constexpr std::size_t kInsideBytes = 64;

// A small dense array whose up to Capacity elements live inside the object, so that making it
// takes one allocation. An array never hands its elements over to a new owner, so the storage
// lives exactly as long as the object, and whoever reads it through elements() holds the array.
template <typename T, std::size_t Capacity>
class InlineDenseArrayImpl final : public DenseArrayImpl<T> {
    static_assert(kCanHoldInside<T>);

public:
    // count (at most Capacity) elements copied from source, or value-initialised for a null source.
    InlineDenseArrayImpl(ArrayDimensions dims, std::size_t count, const T* source)
        : DenseArrayImpl<T>(std::move(dims), count, buffer_ptr_t<T>(nullptr, nullptr)) {
        if (source == nullptr) {
            std::fill_n(storage_, count, T());
        } else {
            std::copy_n(source, count, storage_);
        }
        this->holdInside(storage_);
    }

private:
    T storage_[Capacity];
};

// The elements of impl, which must be a dense array of T (or null).
template <typename T>
const T* elementsOf(const ArrayImpl* impl) noexcept {
    return impl == nullptr ? nullptr : static_cast<const DenseArrayImpl<T>*>(impl)->elements();
}

}  // namespace matlab::data::impl
