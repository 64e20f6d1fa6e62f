#include "MatlabDataArray/TypedArray.hpp"

#include "Checks.hpp"
#include "DenseArrayImpl.hpp"
#include "ElementTypes.hpp"

namespace matlab::data {

template <typename T>
TypedArray<T>::TypedArray(const Array& other) : Array(other) {
    impl::requireType(*this, arrayType);
}

template <typename T>
TypedArray<T>::TypedArray(Array&& other) : Array(std::move(other)) {
    impl::requireType(*this, arrayType);
}

template <typename T>
const T& TypedArray<T>::operator[](std::size_t index) const {
    return begin()[impl::checkedIndex(getNumberOfElements(), index)];
}

template <typename T>
typename TypedArray<T>::const_iterator TypedArray<T>::begin() const noexcept {
    return impl::elementsOf<T>(pImpl_);
}

template <typename T>
typename TypedArray<T>::const_iterator TypedArray<T>::end() const noexcept {
    return begin() + getNumberOfElements();
}

#define MATLAB_DATA_INSTANTIATE(T) template class TypedArray<T>;
MATLAB_DATA_FOR_EACH_ELEMENT_TYPE(MATLAB_DATA_INSTANTIATE)
#undef MATLAB_DATA_INSTANTIATE

}  // namespace matlab::data
