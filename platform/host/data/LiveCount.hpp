#pragma once

#include <cstddef>

namespace matlab::data::impl {

// The number of array objects alive in the process, exact whenever no other thread is making or
// ending one. Each thread keeps its own part, so counting takes no locked instruction.
void countMade() noexcept;
void countEnded() noexcept;
std::size_t liveObjects() noexcept;

}  // namespace matlab::data::impl
