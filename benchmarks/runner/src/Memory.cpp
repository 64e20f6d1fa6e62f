// Memory: the peak resident set size of the child process (ru_maxrss from wait4) for scripts
// holding one and two 1e6-element double vectors, less that of a script holding one scalar.
// 1e6 doubles are 8 MB (10^6 bytes); the target allows 8.5 MB per vector over the baseline.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "Sections.hpp"

namespace kvxrunbench {
namespace {

constexpr double kBytesPerVector = 8.5e6;
constexpr int kRepetitions = 3;

struct Holding {
    const char* script;
    const char* what;
    int vectors;
    double checksum;
};

const Holding kScripts[] = {
    {"memory_baseline", "x = 0", 0, 0.0},
    {"memory_one_vector", "x = zeros(1,1e6)", 1, 1e6},
    {"memory_two_vectors", "x = zeros(1,1e6); y = x + 1", 2, 2e6},
};

constexpr double kFailed = std::numeric_limits<double>::quiet_NaN();

/// The smallest peak of a few runs, in bytes; NaN when a run failed (reported).
double peakBytes(const Holding& holding, const Interpreter& interpreter, const Settings& settings,
                                Summary& summary) {
    double best = kFailed;
    const int repetitions = settings.smoke ? 1 : kRepetitions;
    for (int r = 0; r < repetitions; ++r) {
        const ScriptRun run = runScript(interpreter, holding.script, settings.timeLimit);
        const std::string what = interpreter.name + " " + holding.script;
        if (!run.failure.empty()) {
            summary.failure(what + ": " + run.failure, run.output);
            return kFailed;
        }
        if (*run.checksum() != holding.checksum) {
            summary.failure(what + ": checksum " + text("%.17g", *run.checksum()) + ", expected " +
                                text("%.17g", holding.checksum),
                            run.output);
            return kFailed;
        }
        const double bytes = static_cast<double>(run.peakKiB) * 1024.0;
        best = std::isnan(best) ? bytes : std::min(best, bytes);
    }
    return best;
}

std::string megabytes(double bytes) { return std::isnan(bytes) ? "failed" : text("%.1f", bytes / 1e6); }

}  // namespace

void runMemory(const Settings& settings, Summary& summary) {
    std::cout << "\nMemory: peak resident set size of the process in MB (10^6 bytes), smallest of "
              << (settings.smoke ? 1 : kRepetitions) << " runs; over = peak - the baseline's peak\n"
              << left("script", 34) << right("mexrun", 10) << right("over", 10)
              << (settings.octave ? right("octave", 10) + right("over", 10) : "") << "\n";
    double ourBase = kFailed;
    double theirBase = kFailed;
    for (const Holding& holding : kScripts) {
        const double ours = peakBytes(holding, settings.mexrun, settings, summary);
        if (holding.vectors == 0) {
            ourBase = ours;
        }
        const double ourOver = ours - ourBase;
        std::cout << left(holding.what, 34) << right(megabytes(ours), 10) << right(megabytes(ourOver), 10);
        if (settings.octave) {
            const double theirs = peakBytes(holding, *settings.octave, settings, summary);
            if (holding.vectors == 0) {
                theirBase = theirs;
            }
            std::cout << right(megabytes(theirs), 10) << right(megabytes(theirs - theirBase), 10);
        }
        std::cout << "\n";
        if (settings.smoke || holding.vectors == 0 || std::isnan(ourOver)) {
            continue;
        }
        const double limit = kBytesPerVector * holding.vectors;
        summary.target(std::string("memory over the baseline: ") + holding.what,
                       ourOver <= limit ? Verdict::met : Verdict::missed,
                       megabytes(ourOver) + " MB, at most " + megabytes(limit) + " MB");
    }
    std::cout << std::flush;
}

}  // namespace kvxrunbench
