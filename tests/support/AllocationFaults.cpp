#include "AllocationFaults.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace kvxtest::allocations {
namespace {

std::atomic<std::uint64_t> calls{0};
std::atomic<std::int64_t> blocks{0};
std::atomic<std::size_t> largestRequest{0};
// Allocations still to pass before the armed failure; negative when nothing is armed.
std::atomic<std::int64_t> countdown{-1};
std::atomic<bool> happened{false};

void noteRequest(std::size_t size) noexcept {
    calls.fetch_add(1, std::memory_order_relaxed);
    std::size_t seen = largestRequest.load(std::memory_order_relaxed);
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

/// True for the one allocation that the armed failure is meant for.
bool failThisOne() noexcept {
    std::int64_t left = countdown.load(std::memory_order_relaxed);
    while (left >= 0) {
        if (countdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
            if (left == 0) {
                happened.store(true, std::memory_order_relaxed);
                return true;
            }
            return false;
        }
    }
    return false;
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
    noteRequest(size);
    if (failThisOne()) {
        throw std::bad_alloc();
    }
    for (;;) {
        if (void* block = obtain(size, alignment)) {
            blocks.fetch_add(1, std::memory_order_relaxed);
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

void release(void* block) noexcept {
    if (block != nullptr) {
        blocks.fetch_sub(1, std::memory_order_relaxed);
        std::free(block);
    }
}

}  // namespace

std::uint64_t count() noexcept { return calls.load(std::memory_order_relaxed); }

std::int64_t live() noexcept { return blocks.load(std::memory_order_relaxed); }

std::size_t largest() noexcept { return largestRequest.load(std::memory_order_relaxed); }

void resetLargest() noexcept { largestRequest.store(0, std::memory_order_relaxed); }

void failAfter(std::uint64_t n) noexcept {
    happened.store(false, std::memory_order_relaxed);
    countdown.store(static_cast<std::int64_t>(n), std::memory_order_relaxed);
}

void disarm() noexcept { countdown.store(-1, std::memory_order_relaxed); }

bool failureHappened() noexcept { return happened.load(std::memory_order_relaxed); }

}  // namespace kvxtest::allocations

namespace {
constexpr std::size_t kDefault = alignof(std::max_align_t);
using kvxtest::allocations::allocate;
using kvxtest::allocations::allocateOrNull;
using kvxtest::allocations::release;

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

void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }
