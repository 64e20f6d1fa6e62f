#include "MatlabDataArray/ArrayFactory.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <type_traits>

#include "Ascii.hpp"
#include "DenseArrayImpl.hpp"
#include "Dimensions.hpp"
#include "ElementTypes.hpp"
#include "MatlabDataArray/Exceptions.hpp"
#include "SparseArrayImpl.hpp"
#include "StructArrayImpl.hpp"

namespace matlab::data {

template <typename T>
TypedArray<T> ArrayFactory::createFilled(ArrayDimensions dims) {
    const std::size_t count = impl::countElements(dims);
    // Value-initialised: numbers are zero, bools false.
    auto elements = std::make_unique<T[]>(count);
    if constexpr (std::is_same_v<T, MATLABString>) {
        std::fill_n(elements.get(), count, MATLABString(String()));
    } else if constexpr (std::is_same_v<T, Array>) {
        std::fill_n(elements.get(), count, createEmptyArray());
    }
    return adoptElements<T>(std::move(dims), std::move(elements), count);
}

template <typename T>
TypedArray<T> ArrayFactory::adoptElements(ArrayDimensions dims, std::unique_ptr<T[]> elements,
                                          std::size_t count) {
    if (count != impl::countElements(dims)) {
        throw ElementCountMismatchException();
    }
    if constexpr (std::is_same_v<T, Array>) {
        // A cell never holds "no array".
        std::for_each(elements.get(), elements.get() + count, [this](Array& element) {
            if (element.pImpl_ == nullptr) {
                element = createEmptyArray();
            }
        });
    }
    auto created = std::make_unique<impl::DenseArrayImpl<T>>(std::move(dims), std::move(elements));
    return TypedArray<T>(Array(created.release()));
}

StringArray ArrayFactory::createScalar(const String& value) {
    return createScalar<MATLABString>(MATLABString(value));
}

StringArray ArrayFactory::createScalar(const char16_t* value) {
    if (value == nullptr) {
        throw std::invalid_argument("Text pointer is null.");
    }
    return createScalar(String(value));
}

StringArray ArrayFactory::createScalar(const std::string& value) {
    return createScalar(impl::widenAscii(value));
}

StringArray ArrayFactory::createScalar(const char* value) {
    if (value == nullptr) {
        throw std::invalid_argument("Text pointer is null.");
    }
    return createScalar(std::string(value));
}

CharArray ArrayFactory::createCharArray(const std::string& text) {
    return createCharArray(impl::widenAscii(text));
}

CharArray ArrayFactory::createCharArray(const String& text) {
    return CharArray(createArray<char16_t>({1, text.size()}, text.begin(), text.end()));
}

CellArray ArrayFactory::createCellArray(ArrayDimensions dims) {
    return createArray<Array>(std::move(dims));
}

CellArray ArrayFactory::createCellArray(ArrayDimensions dims, std::vector<Array> elements) {
    return createArray<Array>(std::move(dims), std::make_move_iterator(elements.begin()),
                              std::make_move_iterator(elements.end()));
}

CellArray ArrayFactory::createCellArray(ArrayDimensions dims,
                                        std::initializer_list<Array> elements) {
    return createArray<Array>(std::move(dims), elements.begin(), elements.end());
}

template <typename T>
SparseArray<T> ArrayFactory::createSparseArray(ArrayDimensions dims, std::size_t nonZeroCount) {
    if (dims.size() != 2) {
        throw std::invalid_argument("Sparse arrays have exactly two dimensions.");
    }
    if (nonZeroCount > impl::countElements(dims)) {
        throw ElementCountMismatchException();
    }
    auto created = std::make_unique<impl::SparseArrayImpl>(SparseArray<T>::arrayType,
                                                           std::move(dims), nonZeroCount);
    return SparseArray<T>(Array(created.release()));
}

StructArray ArrayFactory::createStructArray(ArrayDimensions dims,
                                            std::vector<std::string> fieldNames) {
    auto created = std::make_unique<impl::StructArrayImpl>(std::move(dims), std::move(fieldNames));
    return StructArray(Array(created.release()));
}

Array ArrayFactory::createEmptyArray() { return createArray<double>({0, 0}); }

#define MATLAB_DATA_INSTANTIATE(T)                                                          \
    template TypedArray<T> ArrayFactory::createFilled<T>(ArrayDimensions);                  \
    template TypedArray<T> ArrayFactory::adoptElements<T>(ArrayDimensions, std::unique_ptr<T[]>, \
                                                          std::size_t);
MATLAB_DATA_FOR_EACH_ELEMENT_TYPE(MATLAB_DATA_INSTANTIATE)
#undef MATLAB_DATA_INSTANTIATE

#define MATLAB_DATA_INSTANTIATE(T) \
    template SparseArray<T> ArrayFactory::createSparseArray<T>(ArrayDimensions, std::size_t);
MATLAB_DATA_FOR_EACH_SPARSE_TYPE(MATLAB_DATA_INSTANTIATE)
#undef MATLAB_DATA_INSTANTIATE

}  // namespace matlab::data
