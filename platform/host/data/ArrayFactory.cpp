#include "MatlabDataArray/ArrayFactory.hpp"

#include <algorithm>
#include <new>
#include <type_traits>

#include "Ascii.hpp"
#include "DenseArrayImpl.hpp"
#include "Dimensions.hpp"
#include "ElementTypes.hpp"
#include "MatlabDataArray/Exceptions.hpp"
#include "SparseArrayImpl.hpp"
#include "StructArrayImpl.hpp"
#include "Texts.hpp"

namespace matlab::data {
namespace {

// Runs make(); an allocation that fails inside it leaves the factory as the Data API's own
// out-of-memory exception.
template <typename Make>
auto reportingOutOfMemory(Make make) -> decltype(make()) {
    try {
        return make();
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryException(impl::texts::kOutOfMemory);
    }
}

template <typename T>
void deleteElements(void* elements) {
    delete[] static_cast<T*>(elements);
}

// count value-initialised elements: numbers are zero, bools false, strings missing.
template <typename T>
buffer_ptr_t<T> newElements(std::size_t count) {
    return buffer_ptr_t<T>(new T[count](), &deleteElements<T>);
}

// InvalidArrayIndexException unless count is the number of elements that dims hold.
void requireCount(const ArrayDimensions& dims, std::size_t count) {
    if (count != impl::countElements(dims)) {
        throw InvalidArrayIndexException(impl::texts::kElementCount);
    }
}

template <typename T>
TypedArray<T> adopt(ArrayDimensions dims, buffer_ptr_t<T> elements, std::size_t count) {
    requireCount(dims, count);
    if constexpr (std::is_same_v<T, Array>) {
        // A cell never holds "no array".
        for (std::size_t i = 0; i < count; ++i) {
            if (impl::isNoArray(elements[i])) {
                elements[i] = ArrayFactory().createEmptyArray();
            }
        }
    }
    auto created = std::make_unique<impl::DenseArrayImpl<T>>(std::move(dims), count, std::move(elements));
    return TypedArray<T>(impl::adoptArray(created.release()));
}

// The most elements of T that an array keeps inside itself.
template <typename T>
constexpr std::size_t kInsideCapacity = impl::kCanHoldInside<T> ? impl::kInsideBytes / sizeof(T) : 0;

template <typename T, std::size_t Capacity>
TypedArray<T> inside(ArrayDimensions dims, std::size_t count, const T* source) {
    auto created = std::make_unique<impl::InlineDenseArrayImpl<T, Capacity>>(std::move(dims), count, source);
    return TypedArray<T>(impl::adoptArray(created.release()));
}

// A small array of plain values that keeps its count elements (checked, at most
// kInsideCapacity<T>) inside itself: copied from source, or value-initialised for a null source.
// A scalar takes the least room.
template <typename T>
TypedArray<T> holdingInside(ArrayDimensions dims, std::size_t count, const T* source) {
    if (count <= 1) {
        return inside<T, 1>(std::move(dims), count, source);
    }
    return inside<T, kInsideCapacity<T>>(std::move(dims), count, source);
}

// A 1x1 string array that takes `text` over, so the text is copied at most once on its way in.
StringArray stringScalar(String text) {
    auto element = newElements<MATLABString>(1);
    element[0] = MATLABString(std::move(text));
    return adopt<MATLABString>({1, 1}, std::move(element), 1);
}

}  // namespace

ArrayFactory::ArrayFactory() = default;
ArrayFactory::~ArrayFactory() = default;

void ArrayFactory::throwOutOfMemory() { throw OutOfMemoryException(impl::texts::kOutOfMemory); }

template <typename T>
buffer_ptr_t<T> ArrayFactory::createElements(std::size_t count) {
    return reportingOutOfMemory([&] { return newElements<T>(count); });
}

template <typename T>
TypedArray<T> ArrayFactory::createAdopted(ArrayDimensions dims, buffer_ptr_t<T> elements, std::size_t count) {
    return reportingOutOfMemory([&] { return adopt<T>(std::move(dims), std::move(elements), count); });
}

template <typename T>
TypedArray<T> ArrayFactory::createFilled(ArrayDimensions dims) {
    return reportingOutOfMemory([&] {
        const std::size_t count = impl::countElements(dims);
        if constexpr (impl::kCanHoldInside<T>) {
            if (count <= kInsideCapacity<T>) {
                return holdingInside<T>(std::move(dims), count, nullptr);
            }
        }
        auto elements = newElements<T>(count);
        if constexpr (std::is_same_v<T, MATLABString>) {
            for (std::size_t i = 0; i < count; ++i) {
                elements[i] = MATLABString(String());
            }
        } else if constexpr (std::is_same_v<T, Array>) {
            std::fill_n(elements.get(), count, createEmptyArray());
        }
        return adopt<T>(std::move(dims), std::move(elements), count);
    });
}

template <typename T>
TypedArray<T> ArrayFactory::createCopied(ArrayDimensions dims, const T* begin, const T* end) {
    return reportingOutOfMemory([&] {
        const auto count = static_cast<std::size_t>(end - begin);
        if constexpr (impl::kCanHoldInside<T>) {
            if (count <= kInsideCapacity<T>) {
                requireCount(dims, count);
                return holdingInside<T>(std::move(dims), count, begin);
            }
        }
        auto elements = newElements<T>(count);
        std::copy(begin, end, elements.get());
        return adopt<T>(std::move(dims), std::move(elements), count);
    });
}

StringArray ArrayFactory::createScalar(const String& value) {
    return reportingOutOfMemory([&] { return stringScalar(value); });
}

StringArray ArrayFactory::createScalar(const MATLABString& value) {
    return createCopied<MATLABString>({1, 1}, &value, &value + 1);
}

StringArray ArrayFactory::createScalar(const std::string& value) {
    return reportingOutOfMemory([&] { return stringScalar(impl::widenAscii(value)); });
}

CharArray ArrayFactory::createCharArray(const std::string& text) {
    return reportingOutOfMemory([&] { return createCharArray(impl::widenAscii(text)); });
}

CharArray ArrayFactory::createCharArray(const String& text) {
    return CharArray(createCopied<char16_t>({1, text.size()}, text.data(), text.data() + text.size()));
}

CellArray ArrayFactory::createCellArray(ArrayDimensions dims) { return createArray<Array>(std::move(dims)); }

template <typename T>
SparseArray<T> ArrayFactory::createSparseArray(const ArrayDimensions& dims, std::size_t nnz, buffer_ptr_t<T> data,
                                               buffer_ptr_t<std::size_t> rows, buffer_ptr_t<std::size_t> cols) {
    if (dims.size() != 2) {
        throw InvalidDimensionsInSparseArrayException(impl::texts::kSparseDimensions);
    }
    if (nnz > impl::countElements(dims)) {
        throw InvalidArrayIndexException(impl::texts::kElementCount);
    }
    return reportingOutOfMemory([&] {
        auto created = std::make_unique<impl::SparseArrayImpl<T>>(SparseArray<T>::type, dims, nnz, std::move(data),
                                                                  std::move(rows), std::move(cols));
        return SparseArray<T>(impl::adoptArray(created.release()));
    });
}

StructArray ArrayFactory::createStructArray(ArrayDimensions dims, std::vector<std::string> fieldNames) {
    return reportingOutOfMemory([&] {
        auto created = std::make_unique<impl::StructArrayImpl>(std::move(dims), std::move(fieldNames));
        return StructArray(impl::adoptArray(created.release()));
    });
}

Array ArrayFactory::createEmptyArray() { return createArray<double>({0, 0}); }

#define MATLAB_DATA_INSTANTIATE(T)                                                             \
    template TypedArray<T> ArrayFactory::createFilled<T>(ArrayDimensions);                     \
    template TypedArray<T> ArrayFactory::createCopied<T>(ArrayDimensions, const T*, const T*); \
    template buffer_ptr_t<T> ArrayFactory::createElements<T>(std::size_t);                     \
    template TypedArray<T> ArrayFactory::createAdopted<T>(ArrayDimensions, buffer_ptr_t<T>, std::size_t);
MATLAB_DATA_FOR_EACH_ELEMENT_TYPE(MATLAB_DATA_INSTANTIATE)
#undef MATLAB_DATA_INSTANTIATE

#define MATLAB_DATA_INSTANTIATE(T)                                                                                   \
    template SparseArray<T> ArrayFactory::createSparseArray<T>(const ArrayDimensions&, std::size_t, buffer_ptr_t<T>, \
                                                               buffer_ptr_t<std::size_t>, buffer_ptr_t<std::size_t>);
MATLAB_DATA_FOR_EACH_SPARSE_TYPE(MATLAB_DATA_INSTANTIATE)
#undef MATLAB_DATA_INSTANTIATE

}  // namespace matlab::data
