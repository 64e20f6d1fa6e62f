#include "Figures.hpp"

#include <algorithm>

namespace kvxbench {

void Figures::add(const benchmark::BenchmarkReporter::Run& run) {
    const std::string name = run.run_name.str();
    if (run.error_occurred) {
        failures_[name] = run.error_message;
        return;
    }
    // Aggregates are computed from the same repetitions; the median is taken here instead.
    if (run.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration || run.iterations <= 0) {
        return;
    }
    if (const auto counter = run.counters.find("alloc_bytes"); counter != run.counters.end()) {
        bytes_[name] = counter->second.value;
    }
    samples_[name].push_back(run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations));
}

std::optional<double> Figures::ns(const std::string& name) const {
    const auto found = samples_.find(name);
    if (found == samples_.end() || found->second.empty() || failures_.count(name) != 0) {
        return std::nullopt;
    }
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}

std::optional<double> Figures::allocatedBytes(const std::string& name) const {
    const auto found = bytes_.find(name);
    if (found == bytes_.end() || failures_.count(name) != 0) {
        return std::nullopt;
    }
    return found->second;
}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    // A repeated scenario is shown by the median and the spread of its repetitions.
    std::vector<Run> shown;
    for (const Run& run : runs) {
        figures_.add(run);
        const bool repeated = run.repetitions > 1;
        if (!repeated || run.error_occurred || run.aggregate_name == "median" || run.aggregate_name == "cv") {
            shown.push_back(run);
        }
    }
    if (!shown.empty()) {
        display_.ReportRuns(shown);
    }
}

}  // namespace kvxbench
