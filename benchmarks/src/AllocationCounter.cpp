#include "AllocationCounter.hpp"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace kvxbench::allocations {
namespace {

// Relaxed loads and stores: no locked instruction in the timed calls, and one thread counts.
std::atomic<std::uint64_t> callCount{0};
std::atomic<std::uint64_t> byteCount{0};

void note(std::size_t size) noexcept {
    callCount.store(callCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    byteCount.store(byteCount.load(std::memory_order_relaxed) + size, std::memory_order_relaxed);
}

void* obtain(std::size_t size, std::size_t alignment) noexcept {
    const std::size_t bytes = size == 0 ? 1 : size;
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(bytes);
    }
    void* block = nullptr;
    return posix_memalign(&block, std::max(alignment, sizeof(void*)), bytes) == 0 ? block : nullptr;
}

void* allocate(std::size_t size, std::size_t alignment) {
    note(size);
    for (;;) {
        if (void* block = obtain(size, alignment)) {
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* allocateOrNull(std::size_t size, std::size_t alignment) noexcept {
    try {
        return allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

std::uint64_t calls() noexcept { return callCount.load(std::memory_order_relaxed); }

std::uint64_t bytes() noexcept { return byteCount.load(std::memory_order_relaxed); }

}  // namespace kvxbench::allocations

namespace {
constexpr std::size_t kDefault = alignof(std::max_align_t);
using kvxbench::allocations::allocate;
using kvxbench::allocations::allocateOrNull;

std::size_t alignmentOf(std::align_val_t alignment) noexcept { return static_cast<std::size_t>(alignment); }
}  // namespace

void* operator new(std::size_t size) { return allocate(size, kDefault); }
void* operator new[](std::size_t size) { return allocate(size, kDefault); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size, kDefault); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size, kDefault); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocate(size, alignmentOf(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocate(size, alignmentOf(alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, alignmentOf(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, alignmentOf(alignment));
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
