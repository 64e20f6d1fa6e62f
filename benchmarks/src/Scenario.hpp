#pragma once

// One kind of call on the simulated bench, set up once and then repeated: by the benchmarks in
// their timed loops, and once under callgrind by the instruction-count probe.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvxbench {

class Scenario {
public:
    virtual ~Scenario() = default;

    /// Library work that a repetition needs but that is not the measured call: opening the unit
    /// that a close then closes, closing the unit that an open opened.
    virtual void before() {}
    /// The measured call.
    virtual void call() = 0;
    virtual void after() {}

    /// Runs one repetition and says what differs from the expected results; empty when all is as
    /// expected. Run before any measurement, so a figure never stands for a call that went wrong.
    virtual std::string check() = 0;
};

/// Arguments of a MEX call: all good, or one that fails a type rule.
enum class Arguments { Good, ArgumentError };

using ScenarioFactory = std::function<std::unique_ptr<Scenario>()>;

struct ScenarioEntry {
    std::string name;
    ScenarioFactory make;
    std::int64_t pairs = 0;  ///< name/value pairs per call, for the write-names figures; 0 otherwise
};

/// Every scenario, in the order the benchmarks run them.
const std::vector<ScenarioEntry>& scenarios();

}  // namespace kvxbench
