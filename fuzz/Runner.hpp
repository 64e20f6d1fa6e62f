#pragma once

// Runs decoded calls through the five loaded deliverables against the simulated bench and records
// what each call did.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Call.hpp"
#include "CallChecks.hpp"
#include "mexhost/MexFile.hpp"

namespace kvxfuzz {

class Runner {
public:
    /// Loads the five deliverables from `mexFolder`.
    explicit Runner(const std::string& mexFolder);

    /// Power-on bench, no injection pending.
    void reset();

    Observation run(const Call& call);

private:
    std::array<std::unique_ptr<mexhost::MexFile>, kDeliverableCount> files_;
    std::array<std::optional<kvxsim::Injection>, kDeliverableCount> pending_;
};

}  // namespace kvxfuzz
