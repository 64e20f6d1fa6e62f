#pragma once

// Runs decoded calls through the five loaded deliverables against the simulated bench and records
// what each call did.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Call.hpp"
#include "CallChecks.hpp"
#include "mexhost/MexFile.hpp"

namespace kvxfuzz {

/// Keeps a MEX file mapped while the harness runs, also when its MexFile unloads it: libFuzzer counts
/// the coverage of every module it has seen, and a module mapped again would be one more for it.
class ModulePin {
public:
    explicit ModulePin(const std::string& path);
    ~ModulePin();
    ModulePin(const ModulePin&) = delete;
    ModulePin& operator=(const ModulePin&) = delete;

private:
    void* module_;
};

/// Pins the MEX file of each deliverable in mexFolder.
std::vector<std::unique_ptr<ModulePin>> pinDeliverables(const std::string& mexFolder);

class Runner {
public:
    /// Loads the five deliverables from `mexFolder`; `benches` holds the description file of each
    /// SessionBench, in its order.
    Runner(const std::string& mexFolder, std::array<std::string, kBenchCount> benches);

    /// Puts the session's bench in use, at power-on, with no injection pending. Returns what went
    /// wrong when a bench did not load as it must (the unloadable one must not load).
    std::optional<std::string> startSession(SessionBench bench);

    Observation run(const Call& call);

private:
    /// Unloads the deliverable's MEX file and loads it again; returns what went wrong.
    std::optional<std::string> reload(Deliverable deliverable);

    std::vector<std::unique_ptr<ModulePin>> pins_;
    std::array<std::string, kBenchCount> benches_;
    std::optional<SessionBench> inUse_;
    std::array<std::unique_ptr<mexhost::MexFile>, kDeliverableCount> files_;
    std::array<std::optional<kvxsim::Injection>, kDeliverableCount> pending_;
};

}  // namespace kvxfuzz
