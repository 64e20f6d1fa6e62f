#pragma once

// Resident memory of this process, as the kernel reports it.

#include <cstddef>

namespace kvxsoak {

/// Resident set size in KiB (on Windows the working set); 0 when it cannot be read.
std::size_t residentKiB();

}  // namespace kvxsoak
