#pragma once

// One decoded call of a deliverable, with the library result armed before it.

#include <cstddef>
#include <optional>
#include <vector>

#include "KorvexMSim.hpp"
#include "MatlabDataArray.hpp"
#include "Oracle.hpp"

namespace kvxfuzz {

struct ArmedInjection {
    kvxsim::Function function;
    kvxsim::Injection injection;
};

struct Call {
    Deliverable deliverable = Deliverable::OpenS;
    int nargout = 0;
    std::size_t slots = 0;
    std::vector<matlab::data::Array> inputs;
    std::optional<ArmedInjection> injection;
};

}  // namespace kvxfuzz
