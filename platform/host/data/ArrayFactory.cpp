#include "MatlabDataArray/ArrayFactory.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>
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
TypedArray<T> adopt(ArrayDimensions dims, std::unique_ptr<T[]> elements, std::size_t count) {
    if (count != impl::countElements(dims)) {
        throw ElementCountMismatchException(impl::texts::kElementCount);
    }
    auto created = std::make_unique<impl::DenseArrayImpl<T>>(std::move(dims), std::move(elements));
    return TypedArray<T>(impl::adoptArray(created.release()));
}

// A 1x1 string array that takes `text` over, so the text is copied at most once on its way in.
StringArray stringScalar(String text) {
    auto element = std::make_unique<MATLABString[]>(1);
    element[0] = MATLABString(std::move(text));
    return adopt<MATLABString>({1, 1}, std::move(element), 1);
}

}  // namespace

ArrayFactory::ArrayFactory() = default;
ArrayFactory::~ArrayFactory() = default;

template <typename T>
TypedArray<T> ArrayFactory::createFilled(ArrayDimensions dims) {
    return reportingOutOfMemory([&] {
        const std::size_t count = impl::countElements(dims);
        // Value-initialised: numbers are zero, bools false.
        auto elements = std::make_unique<T[]>(count);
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
        auto elements = std::make_unique<T[]>(count);
        std::copy(begin, end, elements.get());
        if constexpr (std::is_same_v<T, Array>) {
            // A cell never holds "no array".
            for (std::size_t i = 0; i < count; ++i) {
                if (impl::isNoArray(elements[i])) {
                    elements[i] = createEmptyArray();
                }
            }
        }
        return adopt<T>(std::move(dims), std::move(elements), count);
    });
}

StringArray ArrayFactory::createScalar(const String& value) {
    return reportingOutOfMemory([&] { return stringScalar(value); });
}

StringArray ArrayFactory::createScalar(const MATLABString& value) {
    return reportingOutOfMemory([&] { return createCopied<MATLABString>({1, 1}, &value, &value + 1); });
}

StringArray ArrayFactory::createScalar(const std::string& value) {
    return reportingOutOfMemory([&] { return stringScalar(impl::widenAscii(value)); });
}

CharArray ArrayFactory::createCharArray(const std::string& text) {
    return reportingOutOfMemory([&] { return createCharArray(impl::widenAscii(text)); });
}

CharArray ArrayFactory::createCharArray(const String& text) {
    return reportingOutOfMemory([&] {
        return CharArray(createCopied<char16_t>({1, text.size()}, text.data(), text.data() + text.size()));
    });
}

CellArray ArrayFactory::createCellArray(ArrayDimensions dims) { return createArray<Array>(std::move(dims)); }

template <typename T>
SparseArray<T> ArrayFactory::createSparseArray(ArrayDimensions dims, std::size_t nonZeroCount) {
    if (dims.size() != 2) {
        throw std::invalid_argument("Sparse arrays have exactly two dimensions.");
    }
    if (nonZeroCount > impl::countElements(dims)) {
        throw ElementCountMismatchException(impl::texts::kElementCount);
    }
    return reportingOutOfMemory([&] {
        auto created = std::make_unique<impl::SparseArrayImpl>(SparseArray<T>::type, std::move(dims), nonZeroCount);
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

#define MATLAB_DATA_INSTANTIATE(T)                                         \
    template TypedArray<T> ArrayFactory::createFilled<T>(ArrayDimensions); \
    template TypedArray<T> ArrayFactory::createCopied<T>(ArrayDimensions, const T*, const T*);
MATLAB_DATA_FOR_EACH_ELEMENT_TYPE(MATLAB_DATA_INSTANTIATE)
#undef MATLAB_DATA_INSTANTIATE

#define MATLAB_DATA_INSTANTIATE(T) \
    template SparseArray<T> ArrayFactory::createSparseArray<T>(ArrayDimensions, std::size_t);
MATLAB_DATA_FOR_EACH_SPARSE_TYPE(MATLAB_DATA_INSTANTIATE)
#undef MATLAB_DATA_INSTANTIATE

}  // namespace matlab::data
