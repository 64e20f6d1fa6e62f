#pragma once

#include <cstddef>
#include <iterator>

#include "Array.hpp"
#include "GetArrayType.hpp"
#include "String.hpp"
#include "detail/Export.hpp"

namespace matlab::data {

template <typename T>
class TypedArray;

// What element access yields: a reference proxy that converts to the element's value. Keep
// neither a reference nor a pointer into an element obtained this way.
template <typename T>
class ElementRef {
public:
    operator T() const { return *element_; }

private:
    friend class TypedArray<T>;
    explicit ElementRef(const T* element) noexcept : element_(element) {}
    const T* element_;
};

// Walks a typed array's elements in column-major order; dereferencing yields a value.
template <typename T>
class TypedIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = T;

    T operator*() const { return *position_; }
    TypedIterator& operator++() noexcept {
        ++position_;
        return *this;
    }
    TypedIterator operator++(int) noexcept {
        TypedIterator before = *this;
        ++position_;
        return before;
    }
    friend bool operator==(const TypedIterator& a, const TypedIterator& b) noexcept {
        return a.position_ == b.position_;
    }
    friend bool operator!=(const TypedIterator& a, const TypedIterator& b) noexcept {
        return a.position_ != b.position_;
    }

private:
    friend class TypedArray<T>;
    explicit TypedIterator(const T* position) noexcept : position_(position) {}
    const T* position_;
};

// Read-only view of an array whose elements are of type T. It shares the array it was taken
// from. Elements are addressed by linear index in column-major order; every index is checked.
template <typename T>
class MATLAB_DATA_API TypedArray : public Array {
public:
    using iterator = TypedIterator<T>;
    using const_iterator = TypedIterator<T>;

    static constexpr ArrayType type = GetArrayType<T>::type;

    // Throw InvalidArrayTypeException unless other is an array of type T; a source taken by move
    // then keeps its array.
    TypedArray(const Array& other);
    TypedArray(Array&& other);

    // Throws CantIndexIntoEmptyArrayException for an array without elements and
    // InvalidArrayIndexException for index >= getNumberOfElements().
    ElementRef<T> operator[](std::size_t index) const { return ElementRef<T>(element(index)); }

    iterator begin() const noexcept { return iterator(elements()); }
    iterator end() const noexcept { return iterator(elements() + getNumberOfElements()); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }

private:
    const T* element(std::size_t index) const;
    const T* elements() const noexcept;
};

using StringArray = TypedArray<MATLABString>;
using CellArray = TypedArray<Array>;

}  // namespace matlab::data
