#pragma once

// Counting what a benchmark process allocates.
//
// Linking AllocationCounter.cpp into an executable that exports its symbols replaces the global
// operator new and delete of every form, so the MEX files it loads, the host libraries and the
// device library allocate through it too. For one thread: the counts are plain sums.

#include <cstdint>

namespace kvxbench::allocations {

/// Calls of operator new of any form since the process started.
std::uint64_t calls() noexcept;

/// Bytes requested from operator new since the process started.
std::uint64_t bytes() noexcept;

}  // namespace kvxbench::allocations
