#pragma once

// A call of the do-nothing MEX function through the host: what the host alone costs for a call
// of the given shape.

#include <memory>

#include "MexCalls.hpp"
#include "Scenario.hpp"

namespace kvxbench {

std::unique_ptr<Scenario> hostCall(int nargout, Arrays inputs);

}  // namespace kvxbench
