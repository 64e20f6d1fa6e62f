#include "AllocationCounter.hpp"

#include <atomic>
#include <cstddef>

#include "kit/ReplacedAllocation.hpp"

namespace kvxbench::allocations {
namespace {

// Relaxed loads and stores: no locked instruction in the timed calls, and one thread counts.
std::atomic<std::uint64_t> callCount{0};
std::atomic<std::uint64_t> byteCount{0};

}  // namespace

std::uint64_t calls() noexcept { return callCount.load(std::memory_order_relaxed); }

std::uint64_t bytes() noexcept { return byteCount.load(std::memory_order_relaxed); }

}  // namespace kvxbench::allocations

namespace kvxtest::replaced_allocation {

bool admit(std::size_t size) noexcept {
    using kvxbench::allocations::byteCount;
    using kvxbench::allocations::callCount;
    callCount.store(callCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    byteCount.store(byteCount.load(std::memory_order_relaxed) + size, std::memory_order_relaxed);
    return true;
}

void handedOut() noexcept {}

void givenBack() noexcept {}

}  // namespace kvxtest::replaced_allocation
