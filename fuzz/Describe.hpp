#pragma once

// A readable account of a decoded call, printed with every finding so that it can be turned into a
// test.

#include <string>

#include "Call.hpp"

namespace kvxfuzz {

std::string describe(const Call& call);

}  // namespace kvxfuzz
