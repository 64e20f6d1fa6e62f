// The toolbox's benchmarks: every scenario, then the summary tables with their ratios. Exits
// non-zero when a scenario could not run or its results were not as expected.

#include <cstdint>
#include <iostream>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "Figures.hpp"
#include "Scenario.hpp"
#include "Summary.hpp"

namespace {

void measure(benchmark::State& state, const kvxbench::ScenarioEntry& entry) {
    try {
        const std::unique_ptr<kvxbench::Scenario> scenario = entry.make();
        if (const std::string problem = scenario->check(); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        // What one call allocates, counted outside the timed loop: the check has made every
        // lazily made object already.
        const std::uint64_t calls = kvxbench::allocations::calls();
        const std::uint64_t bytes = kvxbench::allocations::bytes();
        scenario->call();
        state.counters["allocs"] = static_cast<double>(kvxbench::allocations::calls() - calls);
        state.counters["alloc_bytes"] = static_cast<double>(kvxbench::allocations::bytes() - bytes);
        for (auto _ : state) {
            scenario->before();
            scenario->call();
            scenario->after();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (entry.pairs > 0) {
        state.SetItemsProcessed(state.iterations() * entry.pairs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    for (const kvxbench::ScenarioEntry& entry : kvxbench::scenarios()) {
        benchmark::RegisterBenchmark(entry.name.c_str(), measure, entry);
    }
    const std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    kvxbench::CollectingReporter reporter(*display);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    kvxbench::printSummary(std::cout, reporter.figures());
    benchmark::Shutdown();
    return reporter.figures().failures().empty() ? 0 : 1;
}
