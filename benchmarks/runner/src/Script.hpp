#pragma once

// One run of a benchmark script by mexrun or by octave-cli, and what it printed: the seconds of
// each repetition ("seconds X" lines) and its checksum ("checksum X").

#include <optional>
#include <string>
#include <vector>

namespace kvxrunbench {

/// A program that runs the benchmark scripts: mexrun or octave-cli.
struct Interpreter {
    std::string name;     ///< "mexrun" or "octave"
    std::string program;  ///< the executable
    std::vector<std::string> scriptFolders;

    /// The command line that runs `statements` with the script folders on the path.
    std::vector<std::string> command(const std::string& statements) const;
};

/// The output of one script when a run runs several one after another: its repetitions' seconds
/// and the checksum that ends it.
struct ScriptBlock {
    std::vector<double> seconds;
    double checksum = 0;
};

struct ScriptRun {
    std::vector<double> seconds;      ///< each repetition that finished
    std::vector<ScriptBlock> blocks;  ///< the same, split at each checksum line
    bool timedOut = false;
    std::string failure;  ///< empty when the run ended normally and printed a checksum
    std::string output;   ///< everything it printed, shown with a failure
    long peakKiB = 0;

    /// The best repetition; absent when none finished.
    std::optional<double> best() const;
    /// The last checksum printed; absent when the run did not get that far.
    std::optional<double> checksum() const;
};

/// The middle one of figures (not empty), an odd number of them.
double median(std::vector<double> figures);

/// Runs `statements` (such as "N=1000; R=5; loop_scalar") with `interpreter`.
ScriptRun runScript(const Interpreter& interpreter, const std::string& statements, double timeLimitSeconds);

}  // namespace kvxrunbench
