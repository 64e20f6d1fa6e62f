#include "MatlabDataArray/Array.hpp"

#include "ArrayImpl.hpp"

namespace matlab::data {

Array::Array(impl::ArrayImpl* impl) noexcept : pImpl_(impl) {}

Array::Array(const Array& other) noexcept : pImpl_(other.pImpl_) {
    if (pImpl_ != nullptr) {
        pImpl_->retain();
    }
}

Array::Array(Array&& other) noexcept : pImpl_(other.pImpl_) { other.pImpl_ = nullptr; }

// Both assignments read the source before giving up the old reference: the
// source may live inside the array that the old reference keeps alive.
Array& Array::operator=(const Array& other) noexcept {
    impl::ArrayImpl* const incoming = other.pImpl_;
    if (incoming != nullptr) {
        incoming->retain();
    }
    impl::ArrayImpl* const outgoing = pImpl_;
    pImpl_ = incoming;
    if (outgoing != nullptr) {
        outgoing->release();
    }
    return *this;
}

Array& Array::operator=(Array&& other) noexcept {
    if (this != &other) {
        impl::ArrayImpl* const outgoing = pImpl_;
        pImpl_ = other.pImpl_;
        other.pImpl_ = nullptr;
        if (outgoing != nullptr) {
            outgoing->release();
        }
    }
    return *this;
}

Array::~Array() {
    if (pImpl_ != nullptr) {
        pImpl_->release();
    }
}

ArrayType Array::getType() const { return pImpl_ == nullptr ? ArrayType::UNKNOWN : pImpl_->type(); }

ArrayDimensions Array::getDimensions() const noexcept {
    return pImpl_ == nullptr ? ArrayDimensions{0, 0} : pImpl_->dimensions();
}

std::size_t Array::getNumberOfElements() const noexcept { return pImpl_ == nullptr ? 0 : pImpl_->numberOfElements(); }

bool Array::isEmpty() const noexcept { return getNumberOfElements() == 0; }

}  // namespace matlab::data
