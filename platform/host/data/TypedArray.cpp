#include "MatlabDataArray/TypedArray.hpp"

#include <utility>

#include "Checks.hpp"
#include "DenseArrayImpl.hpp"
#include "ElementTypes.hpp"

namespace matlab::data {

template <typename T>
TypedArray<T>::TypedArray(const Array& other) : Array(other) {
    impl::requireType(*this, type);
}

template <typename T>
TypedArray<T>::TypedArray(Array&& other) : Array((impl::requireType(other, type), std::move(other))) {}

template <typename T>
const T* TypedArray<T>::element(std::size_t index) const {
    return elements() + impl::checkedIndex(getNumberOfElements(), index);
}

template <typename T>
const T* TypedArray<T>::elements() const noexcept {
    return impl::elementsOf<T>(pImpl_);
}

#define MATLAB_DATA_INSTANTIATE(T) template class TypedArray<T>;
MATLAB_DATA_FOR_EACH_ELEMENT_TYPE(MATLAB_DATA_INSTANTIATE)
#undef MATLAB_DATA_INSTANTIATE

}  // namespace matlab::data
