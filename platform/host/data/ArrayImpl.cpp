#include "ArrayImpl.hpp"

#include <memory>

#include "Dimensions.hpp"

namespace matlab::data::impl {

// Arrays whose last reference went while this thread was destroying a cell or struct: the
// outermost such release destroys them one after another, so that arrays nested to any depth (a
// cell holding a cell holding a cell...) are freed without a call per level of nesting. One
// object, found with one lookup of the thread's storage.
struct Destruction {
    bool destroying = false;
    const ArrayImpl* pending = nullptr;
};

namespace {
std::atomic<std::size_t> liveObjects{0};

thread_local Destruction destruction;

// Whether arrays of this type hold other arrays, whose release may come back here.
bool holdsArrays(ArrayType type) noexcept { return type == ArrayType::CELL || type == ArrayType::STRUCT; }
}  // namespace

ArrayImpl::ArrayImpl(ArrayType type, ArrayDimensions dims)
    : type_(type), dims_(normalizeDimensions(std::move(dims))), numel_(countElements(dims_)) {
    liveObjects.fetch_add(1, std::memory_order_relaxed);
}

ArrayImpl::ArrayImpl(ArrayType type, ArrayDimensions dims, std::size_t count)
    : type_(type), dims_(normalizeDimensions(std::move(dims))), numel_(count) {
    liveObjects.fetch_add(1, std::memory_order_relaxed);
}

ArrayImpl::~ArrayImpl() { liveObjects.fetch_sub(1, std::memory_order_relaxed); }

void ArrayImpl::retain() const noexcept { references_.fetch_add(1, std::memory_order_relaxed); }

void ArrayImpl::release() const noexcept {
    // A count of 1 is this caller's own reference: no other holder is left to take or drop one,
    // so it is the last without a read-modify-write. The acquire load sees every write that other
    // holders made before they dropped theirs.
    if (references_.load(std::memory_order_acquire) != 1 && references_.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        return;
    }
    // The last reference owns the object and ends it. An array that holds no other arrays ends
    // at once: its destruction releases nothing, so it never nests.
    if (!holdsArrays(type_)) {
        std::unique_ptr<const ArrayImpl>(this).reset();
        return;
    }
    destroyNested(destruction);
}

// Ends this cell or struct here, or in the loop of an outer release on this thread.
void ArrayImpl::destroyNested(Destruction& d) const noexcept {
    if (d.destroying) {
        nextPending_ = d.pending;
        d.pending = this;
        return;
    }
    d.destroying = true;
    std::unique_ptr<const ArrayImpl>(this).reset();
    while (d.pending != nullptr) {
        const ArrayImpl* next = d.pending;
        d.pending = next->nextPending_;
        std::unique_ptr<const ArrayImpl>(next).reset();
    }
    d.destroying = false;
}

std::size_t ArrayImpl::liveCount() noexcept { return liveObjects.load(std::memory_order_relaxed); }

}  // namespace matlab::data::impl
