#pragma once

// Turns a fuzz input into the sequence of calls it stands for (see Format.hpp).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Call.hpp"

namespace kvxfuzz {

std::vector<Call> decodeCalls(const std::uint8_t* data, std::size_t size);

}  // namespace kvxfuzz
