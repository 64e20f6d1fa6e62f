#pragma once

// The figures of one benchmark run, by scenario name, as the reporter collected them.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace kvxbench {

class Figures {
public:
    /// Takes one report: each repetition's CPU time per call, or the error of a skipped scenario.
    void add(const benchmark::BenchmarkReporter::Run& run);

    /// Median CPU time of one call in nanoseconds, over the repetitions; none for a scenario that
    /// did not run or failed.
    std::optional<double> ns(const std::string& name) const;

    /// Bytes that one call requested from operator new; none for a scenario that did not run.
    std::optional<double> allocatedBytes(const std::string& name) const;

    /// Scenario name and error of every scenario that failed.
    const std::map<std::string, std::string>& failures() const noexcept { return failures_; }

private:
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> bytes_;
    std::map<std::string, std::string> failures_;
};

/// Keeps the figures and passes the reports on to the display reporter: every run, or with
/// repetitions the median and the coefficient of variation of each scenario.
class CollectingReporter : public benchmark::BenchmarkReporter {
public:
    explicit CollectingReporter(benchmark::BenchmarkReporter& display) : display_(display) {}

    bool ReportContext(const Context& context) override { return display_.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override { display_.Finalize(); }

    const Figures& figures() const noexcept { return figures_; }

private:
    benchmark::BenchmarkReporter& display_;
    Figures figures_;
};

}  // namespace kvxbench
