#pragma once

// Replacements of every form of the global operator new and delete (plain, array, nothrow,
// aligned, sized), over malloc and free, that report each allocation to the tool linked with them.
//
// Linking ReplacedAllocation.cpp into an executable that exports its symbols makes the MEX files
// it loads, the host libraries and the device library allocate through it too. The executable
// links exactly one tool that defines the three functions below.

#include <cstddef>

namespace kvxtest::replaced_allocation {

/// Called for every request before a block is looked for; false fails this one as memory that
/// has run out does (the throwing forms throw std::bad_alloc, the nothrow forms return null).
bool admit(std::size_t size) noexcept;

/// Called when a block was handed out, and when a block (not null) is given back.
void handedOut() noexcept;
void givenBack() noexcept;

}  // namespace kvxtest::replaced_allocation
