// Runs the runner's benchmarks: loops, MEX calls and memory, by the built mexrun and by GNU
// Octave as child processes, then prints each target as met or MISSED. Exits 1 when a run failed
// or gave a wrong checksum, 2 for a bad command line; a missed target is not a failure.

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Child.hpp"
#include "Sections.hpp"

namespace {

const char* const kUsage =
    "Usage: kvx_runner_bench --mexrun PROGRAM --scripts DIR --mex-dir DIR --bench-mex-dir DIR\n"
    "                        [--octave PROGRAM] [--time-limit SECONDS] [--smoke]\n"
    "Times loops, MEX calls and memory of mexrun's scripts against GNU Octave; prints each target\n"
    "as met or MISSED. Exit status 1 when a run failed or a checksum was wrong, 2 for a bad command.\n"
    "  --octave       GNU Octave's command-line program (default octave-cli; skipped when absent)\n"
    "  --time-limit   seconds for one script run (default 60); a loop over it is not run at larger N\n"
    "  --smoke        N = 1e3 once, without Octave: only that every script runs and gives its checksum\n"
    "  --only PART    run one part alone: loops, mex or memory\n";

kvxrunbench::Settings parse(const std::vector<std::string>& args) {
    kvxrunbench::Settings settings;
    std::string mexrun;
    std::string octave = "octave-cli";
    std::string scripts;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(arg + " needs a value");
            }
            return args[++i];
        };
        if (arg == "--mexrun") {
            mexrun = value();
        } else if (arg == "--octave") {
            octave = value();
        } else if (arg == "--scripts") {
            scripts = value();
        } else if (arg == "--mex-dir") {
            settings.mexDir = value();
        } else if (arg == "--bench-mex-dir") {
            settings.benchMexDir = value();
        } else if (arg == "--time-limit") {
            char* end = nullptr;
            settings.timeLimit = std::strtod(value().c_str(), &end);
            if (*end != '\0' || !(settings.timeLimit > 0)) {
                throw std::invalid_argument("--time-limit needs a number of seconds above 0");
            }
        } else if (arg == "--only") {
            settings.only = value();
            if (settings.only != "loops" && settings.only != "mex" && settings.only != "memory") {
                throw std::invalid_argument("--only takes loops, mex or memory");
            }
        } else if (arg == "--smoke") {
            settings.smoke = true;
        } else {
            throw std::invalid_argument("unknown argument " + arg);
        }
    }
    if (mexrun.empty() || scripts.empty() || settings.mexDir.empty() || settings.benchMexDir.empty()) {
        throw std::invalid_argument("--mexrun, --scripts, --mex-dir and --bench-mex-dir are needed");
    }
    settings.mexrun = {"mexrun", mexrun, {scripts, settings.benchMexDir, settings.mexDir}};
    if (!settings.smoke) {
        if (kvxrunbench::canRun(octave)) {
            settings.octave = kvxrunbench::Interpreter{"octave", octave, {scripts}};
        } else {
            std::cout << "GNU Octave (" << octave << ") not found: its columns are skipped\n";
        }
    }
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        std::cout << kUsage;
        return 0;
    }
    kvxrunbench::Settings settings;
    try {
        settings = parse(args);
    } catch (const std::invalid_argument& error) {
        std::cerr << "kvx_runner_bench: " << error.what() << "\n" << kUsage;
        return 2;
    }
    if (settings.smoke) {
        std::cout << "Smoke run: N = 1e3 once, mexrun only; checksums checked, no targets\n";
    }
    kvxrunbench::Summary summary;
    const auto part = [&settings](const char* name) { return settings.only.empty() || settings.only == name; };
    if (part("loops")) {
        kvxrunbench::runLoops(settings, summary);
    }
    if (part("mex")) {
        kvxrunbench::runMexCalls(settings, summary);
    }
    if (part("memory")) {
        kvxrunbench::runMemory(settings, summary);
    }
    summary.print();
    return summary.failed() ? 1 : 0;
}
