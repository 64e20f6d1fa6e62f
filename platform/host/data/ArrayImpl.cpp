#include "ArrayImpl.hpp"

#include <memory>

#include "Dimensions.hpp"

namespace matlab::data::impl {

namespace {
std::atomic<std::size_t> liveObjects{0};
}

ArrayImpl::ArrayImpl(ArrayType type, ArrayDimensions dims)
    : type_(type), dims_(normalizeDimensions(std::move(dims))), numel_(countElements(dims_)) {
    liveObjects.fetch_add(1, std::memory_order_relaxed);
}

ArrayImpl::~ArrayImpl() { liveObjects.fetch_sub(1, std::memory_order_relaxed); }

void ArrayImpl::retain() const noexcept { references_.fetch_add(1, std::memory_order_relaxed); }

void ArrayImpl::release() const noexcept {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // The last reference owns the object and ends it here.
        std::unique_ptr<const ArrayImpl> last(this);
    }
}

std::size_t ArrayImpl::liveCount() noexcept { return liveObjects.load(std::memory_order_relaxed); }

}  // namespace matlab::data::impl
