#pragma once

// Counting what a benchmark process allocates.
//
// AllocationCounter.cpp is the tool behind the replaced global operator new and delete
// (kit/ReplacedAllocation.hpp): linked with them into an executable that exports them, it counts
// what the MEX files it loads, the host libraries and the device library allocate too. For one
// thread: the counts are plain sums.

#include <cstdint>

namespace kvxbench::allocations {

/// Calls of operator new of any form since the process started.
std::uint64_t calls() noexcept;

/// Bytes requested from operator new since the process started.
std::uint64_t bytes() noexcept;

}  // namespace kvxbench::allocations
