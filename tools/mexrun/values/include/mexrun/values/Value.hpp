#pragma once

// The runner's values: a class, MATLAB's dimensions (column-major, trailing singletons past the
// second trimmed) and the elements in a buffer shared between copies. Copying a value is O(1);
// a write copies the elements first only when another value shares them (copy on write).
//
// The element type of each class: double, float, int8_t ... uint64_t for the real numeric
// classes and std::complex of them for the complex ones; bool for logical; char16_t (UTF-16
// code units) for char; MatlabString for string; Value for cell; SparseEntry for the sparse
// classes. A struct array keeps its field names (shared by all its elements, in order) and the
// field values element after element: element k's field f is value k * fieldCount + f. A new
// kind (function handles, handle objects, MException) is a new ArrayType with an element type
// of its own: nothing else here changes.

#include <cassert>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "mexrun/values/ArrayType.hpp"
#include "mexrun/values/Buffer.hpp"
#include "mexrun/values/Dimensions.hpp"
#include "mexrun/values/MatlabString.hpp"

namespace mexrun {

/// One stored element of a sparse array (zero-based row and column).
struct SparseEntry {
    std::size_t row = 0;
    std::size_t column = 0;
    std::complex<double> value;
};

/// A read-only view of a value's elements.
template <typename T>
class Span {
public:
    Span() noexcept = default;
    Span(const T* first, std::size_t size) noexcept : first_(first), size_(size) {}
    const T* begin() const noexcept { return first_; }
    const T* end() const noexcept { return first_ + size_; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const T& operator[](std::size_t i) const noexcept { return first_[i]; }

private:
    const T* first_ = nullptr;
    std::size_t size_ = 0;
};

class Value;

namespace detail {

struct Storage {
    virtual ~Storage() = default;
    virtual std::shared_ptr<Storage> clone() const = 0;
    /// The values this storage holds (a cell's elements, a struct's field values), if any.
    virtual Buffer<Value>* heldValues() noexcept { return nullptr; }
    // Storages waiting to be released after this one (see ~Value): kept here, so that releasing
    // nested cells allocates nothing.
    std::shared_ptr<Storage> nextToRelease;
};

template <typename T>
struct Store final : Storage {
    explicit Store(Buffer<T> from) noexcept : elements(std::move(from)) {}
    std::shared_ptr<Storage> clone() const override { return std::make_shared<Store>(elements); }
    Buffer<Value>* heldValues() noexcept override {
        if constexpr (std::is_same_v<T, Value>) {
            return &elements;
        } else {
            return nullptr;
        }
    }
    Buffer<T> elements;
};

struct StructStore;

}  // namespace detail

class Value {
public:
    /// [] : a 0×0 double, holding no storage.
    Value() noexcept = default;
    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&&) noexcept = default;
    /// Cells inside cells are released one level after another, without a call per level.
    /// Inline, as most values dropped hold nothing or hold no values.
    ~Value() {
        if (storage_ && holdsValues(type_)) {
            releaseNested();
        }
    }

    /// Elements of class type (element type T as above) with these dimensions, trimmed.
    template <typename T>
    static Value of(ArrayType type, ArrayDimensions dims, Buffer<T> elements);
    /// A sparse array of these dimensions (two) and stored elements, numel of them at most.
    static Value sparse(ArrayType type, ArrayDimensions dims, Buffer<SparseEntry> entries);

    /// A 1x1 value of class type holding element (element type T as above); a number, logical
    /// or char is made in place, with no buffer.
    template <typename T>
    static Value scalarOf(ArrayType type, T element);
    static Value scalar(double value);
    static Value logicalScalar(bool value);
    static Value complexScalar(std::complex<double> value);
    /// A 1×n char row ('' itself is 0×0: zeros(CHAR, {0, 0})).
    static Value charRow(std::u16string_view text);
    static Value stringScalar(MatlabString text);
    static Value cell(ArrayDimensions dims, std::vector<Value> elements);
    /// An array of class type, every element zero (false, char 0, "" or []; a struct array
    /// without fields).
    static Value zeros(ArrayType type, ArrayDimensions dims);
    /// A struct array: fieldValues holds numel * fieldNames.size() values, element k's field f
    /// at k * fieldNames.size() + f. The names are distinct (StructArray.hpp checks them).
    static Value structArray(ArrayDimensions dims, std::vector<std::string> fieldNames, Buffer<Value> fieldValues);

    ArrayType getType() const noexcept { return type_; }
    const ArrayDimensions& getDimensions() const noexcept { return dims_; }
    std::size_t getNumberOfElements() const noexcept { return count_; }
    bool isEmpty() const noexcept { return count_ == 0; }
    std::size_t rows() const noexcept { return dims_[0]; }
    std::size_t columns() const noexcept { return dims_.size() == 2 ? dims_[1] : count_ / (dims_[0] ? dims_[0] : 1); }

    /// The elements, T being the element type of the class (for sparse: the stored entries).
    template <typename T>
    Span<T> elements() const noexcept;
    Span<Value> cells() const noexcept { return elements<Value>(); }
    Span<MatlabString> strings() const noexcept { return elements<MatlabString>(); }
    Span<char16_t> chars() const noexcept { return elements<char16_t>(); }

    /// A struct array's field names and its field values (see structArray).
    const std::vector<std::string>& fieldNames() const noexcept;
    Span<Value> fieldValues() const noexcept;

    /// The elements for writing: copied first when another value shares them.
    template <typename T>
    Buffer<T>& writable();
    /// A struct array's names and field values for writing, copied first when shared. Changing
    /// the number of fields or elements must keep fieldValues' size as structArray states it.
    detail::StructStore& writableStruct();
    /// Sets the dimensions after a write that changed the number of elements (trimmed).
    void reshape(ArrayDimensions dims);
    /// Writes x over the element of this 1x1 double where it is, unless another value shares it;
    /// false, having written nothing, for any other value.
    bool overwriteDouble(double x) noexcept {
        if (type_ != ArrayType::DOUBLE || count_ != 1) {
            return false;
        }
        if (inline_) {
            std::memcpy(one_, &x, sizeof x);
            return true;
        }
        if (!storage_ || storage_.use_count() > 1) {
            return false;
        }
        static_cast<detail::Store<double>*>(storage_.get())->elements[0] = x;
        return true;
    }
    /// Whether another value shares these elements (a write would copy them).
    bool shared() const noexcept { return storage_ && storage_.use_count() > 1; }

    /// Whether this is a small value: a scalar held in the value itself (a number, a logical, a
    /// char) or a char row of at most kSmallText code units. Two small values are compared cheaply.
    bool isSmall() const noexcept;
    /// Whether this and other are small values that are the same bit for bit (class, size and
    /// elements: -0 and 0 differ, a NaN equals the same NaN).
    bool sameSmall(const Value& other) const noexcept;
    static constexpr std::size_t kSmallText = 64;

private:
    /// Whether values of this class hold other values (cells, structs), released one level at a time.
    static bool holdsValues(ArrayType type) noexcept { return type == ArrayType::CELL || type == ArrayType::STRUCT; }
    void releaseNested() noexcept;

    // A scalar of a plain element type (a number, a logical, a char) is kept in the value itself:
    // making, copying and dropping it allocates nothing. A write moves it to shared storage.
    template <typename T>
    static constexpr bool kInline = std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(std::complex<double>) &&
                                    alignof(T) <= alignof(std::complex<double>);

    template <typename T>
    const detail::Store<T>* store() const noexcept {
        return static_cast<const detail::Store<T>*>(storage_.get());
    }
    template <typename T>
    const T* inlineElement() const noexcept {
        return std::launder(reinterpret_cast<const T*>(one_));
    }

    ArrayType type_ = ArrayType::DOUBLE;
    bool inline_ = false;  // the one element is in one_
    ArrayDimensions dims_{0, 0};
    std::size_t count_ = 0;
    std::shared_ptr<detail::Storage> storage_;  // null while there are no elements (a struct: no fields)
    alignas(std::complex<double>) unsigned char one_[sizeof(std::complex<double>)] = {};
};

namespace detail {

// A struct array's field names and field values (element after element).
struct StructStore final : Storage {
    StructStore(std::vector<std::string> names, Buffer<Value> values) noexcept
        : fieldNames(std::move(names)), fieldValues(std::move(values)) {}
    std::shared_ptr<Storage> clone() const override { return std::make_shared<StructStore>(fieldNames, fieldValues); }
    Buffer<Value>* heldValues() noexcept override { return &fieldValues; }
    std::vector<std::string> fieldNames;
    Buffer<Value> fieldValues;
};

}  // namespace detail

/// The text of a char array, its code units in column-major order.
std::u16string charsText(const Value& chars);

/// Drops singleton dimensions past the second.
ArrayDimensions trimmed(ArrayDimensions dims);
/// The number of elements of these dimensions (their product; no overflow check).
std::size_t elementCount(const ArrayDimensions& dims) noexcept;

template <typename T>
Value Value::of(ArrayType type, ArrayDimensions dims, Buffer<T> elements) {
    if constexpr (kInline<T>) {
        if (elements.size() == 1) {
            return scalarOf(type, elements[0]);  // one element: every dimension is 1
        }
    }
    Value v;
    v.type_ = type;
    v.dims_ = std::move(dims);
    while (v.dims_.size() > 2 && v.dims_.back() == 1) {
        v.dims_.pop_back();
    }
    v.count_ = v.dims_.size() == 2 ? v.dims_[0] * v.dims_[1] : elementCount(v.dims_);
    assert(v.count_ == elements.size());
    if (elements.capacity() != 0) {
        v.storage_ = std::make_shared<detail::Store<T>>(std::move(elements));
    }
    return v;
}

template <typename T>
Value Value::scalarOf(ArrayType type, T element) {
    if constexpr (kInline<T>) {
        Value v;
        v.type_ = type;
        v.dims_[0] = 1;  // from 0x0
        v.dims_[1] = 1;
        v.count_ = 1;
        ::new (static_cast<void*>(v.one_)) T(element);
        v.inline_ = true;
        return v;
    } else {
        // Moved into the buffer's inline element, not copied.
        Buffer<T> one;
        one.reserve(1);
        one.push_back(std::move(element));
        return of(type, {1, 1}, std::move(one));
    }
}

template <typename T>
Span<T> Value::elements() const noexcept {
    if constexpr (kInline<T>) {
        if (inline_) {
            return {inlineElement<T>(), 1};
        }
    }
    if (!storage_) {
        return {};
    }
    const Buffer<T>& buffer = store<T>()->elements;
    return {buffer.data(), buffer.size()};
}

template <typename T>
Buffer<T>& Value::writable() {
    if (inline_) {
        assert(kInline<T>);
        if constexpr (kInline<T>) {
            storage_ = std::make_shared<detail::Store<T>>(Buffer<T>(1, *inlineElement<T>()));
        }
        inline_ = false;
    } else if (!storage_) {
        storage_ = std::make_shared<detail::Store<T>>(Buffer<T>());
    } else if (storage_.use_count() > 1) {
        storage_ = storage_->clone();
    }
    return static_cast<detail::Store<T>*>(storage_.get())->elements;
}

}  // namespace mexrun
