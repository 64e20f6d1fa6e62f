#include "Script.hpp"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "Child.hpp"

namespace kvxrunbench {
namespace {

/// A folder as an Octave single-quoted text.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        result += c;
        if (c == '\'') {
            result += '\'';
        }
    }
    return result + "'";
}

/// The number after `key` at the start of `line`, such as "seconds 0.25".
std::optional<double> valueAfter(const std::string& line, const std::string& key) {
    if (line.compare(0, key.size(), key) != 0) {
        return std::nullopt;
    }
    const char* start = line.c_str() + key.size();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (end == start || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<std::string> Interpreter::command(const std::string& statements) const {
    std::vector<std::string> argv{program};
    if (name == "octave") {
        std::string paths;
        for (const std::string& folder : scriptFolders) {
            paths += "addpath(" + quoted(folder) + "); ";
        }
        argv.insert(argv.end(), {"--norc", "--quiet", "--no-history", "--eval", paths + statements});
        return argv;
    }
    for (const std::string& folder : scriptFolders) {
        argv.insert(argv.end(), {"--path", folder});
    }
    argv.insert(argv.end(), {"-e", statements});
    return argv;
}

std::optional<double> ScriptRun::best() const {
    if (seconds.empty()) {
        return std::nullopt;
    }
    return *std::min_element(seconds.begin(), seconds.end());
}

std::optional<double> ScriptRun::checksum() const {
    return blocks.empty() ? std::nullopt : std::optional<double>(blocks.back().checksum);
}

double median(std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

ScriptRun runScript(const Interpreter& interpreter, const std::string& statements, double timeLimitSeconds) {
    const ChildResult child = runChild(interpreter.command(statements), timeLimitSeconds);
    ScriptRun run;
    run.output = child.output;
    run.peakKiB = child.peakKiB;
    run.timedOut = child.timedOut;

    std::istringstream lines(child.output);
    std::string line;
    std::size_t blockStart = 0;
    while (std::getline(lines, line)) {
        if (const std::optional<double> seconds = valueAfter(line, "seconds ")) {
            run.seconds.push_back(*seconds);
        } else if (const std::optional<double> checksum = valueAfter(line, "checksum ")) {
            // The block's repetitions: those printed since the block before it.
            run.blocks.push_back({std::vector<double>(run.seconds.begin() + static_cast<std::ptrdiff_t>(blockStart),
                                                      run.seconds.end()),
                                  *checksum});
            blockStart = run.seconds.size();
        }
    }
    if (!child.started || child.timedOut || child.signal != 0 || child.exitCode != 0) {
        run.failure = interpreter.name + " " + howItEnded(child, timeLimitSeconds);
    } else if (!run.checksum()) {
        run.failure = interpreter.name + " printed no checksum";
    }
    return run;
}

}  // namespace kvxrunbench
