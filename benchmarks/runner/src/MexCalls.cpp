// MEX calls from a mexrun script, per call, against the host loader calling the same file with
// the same inputs and output count directly from C++: what the runner adds to a MEX call.
//
// mexrun runs a script on a thread of its own (for the stack room of deep recursion), and once a
// process has a second thread the C library takes its locks for real: a mutex, malloc and free
// cost more than in a process that never had one. The direct call is timed both ways, first in
// this process while it has one thread, then on a thread of its own as mexrun runs; the target is
// judged against the second, the same conditions, so that it measures what the runner adds.
//
// On a shared or virtual machine the same calls run up to twice as fast or slow for stretches of
// a second or so, as other work on the host comes and goes. So the script and the threaded direct
// call are timed in turn over a few rounds, each round a new mexrun process and a new thread right
// after it; the ratio is the median of the rounds' ratios (the two sides of a round see the same
// stretch of the machine), the figures shown the medians of each side. The processors of such a
// machine also run at speeds of their own, so on Linux the whole part runs on the one processor
// it starts on: this process, its thread and the mexrun processes alike.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <iostream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

#include "MatlabDataArray.hpp"
#include "Sections.hpp"
#include "mexhost/MexFile.hpp"

namespace kvxrunbench {
namespace {

constexpr double kRunnerLimit = 2.0;
constexpr int kRepetitions = 5;
constexpr int kRounds = 7;  // odd, so that the median is one of them


struct MexCall {
    const char* script;
    const char* call;
    const char* name;
    bool deliverable;  ///< in the toolbox's MEX folder; otherwise in the benchmarks' own
    int nargout;
    matlab::data::Array (*input)();
};

matlab::data::Array doubleZero() { return matlab::data::ArrayFactory().createScalar(0.0); }
matlab::data::Array int32Zero() { return matlab::data::ArrayFactory().createScalar<std::int32_t>(0); }

const MexCall kCalls[] = {
    {"mex_nothing", "BenchNothing(0)", "BenchNothing", false, 0, doubleZero},
    {"mex_error_text", "t = KVX_ErrorToString(code)", "KVX_ErrorToString", true, 1, int32Zero},
};

/// Keeps this process, the threads it starts and the processes it runs on the processor it is on
/// while this lives, and gives the old set of processors back after. Does nothing where it cannot.
class OnOneProcessor {
public:
    OnOneProcessor() noexcept {
#ifdef __linux__
        const int cpu = sched_getcpu();
        if (cpu >= 0 && sched_getaffinity(0, sizeof before_, &before_) == 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            if (sched_setaffinity(0, sizeof one, &one) == 0) {
                cpu_ = cpu;
            }
        }
#endif
    }
    ~OnOneProcessor() {
#ifdef __linux__
        if (cpu_ >= 0) {
            sched_setaffinity(0, sizeof before_, &before_);
        }
#endif
    }
    OnOneProcessor(const OnOneProcessor&) = delete;
    OnOneProcessor& operator=(const OnOneProcessor&) = delete;

    /// How the part runs, for its heading.
    std::string describe() const {
        return cpu_ >= 0 ? "all on processor " + std::to_string(cpu_) : "on any processor (not pinned)";
    }

private:
    int cpu_ = -1;
#ifdef __linux__
    cpu_set_t before_{};
#endif
};

/// What the script's checksum must be: the last loop index, or the length of the text handed back.
double expectedChecksum(const MexCall& call, const std::vector<matlab::data::Array>& outputs, std::int64_t n) {
    if (call.nargout == 0) {
        return static_cast<double>(n);
    }
    const matlab::data::MATLABString text = matlab::data::StringArray(outputs.at(0))[0];
    return text.has_value() ? static_cast<double>(std::u16string(*text).size()) : -1.0;
}

struct Direct {
    double ns = 0;        ///< best time per call
    double checksum = 0;  ///< what the script should print
};

/// callDirectly on a thread of its own; rethrows what it threw.
template <typename Fn>
Direct onThread(Fn measure) {
    Direct direct;
    std::exception_ptr failure;
    std::thread thread([&] {
        try {
            direct = measure();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    thread.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return direct;
}

/// N calls through the loader, best of `repetitions`, per call. Throws on a failed load or call.
Direct callDirectly(const MexCall& call, const std::string& path, std::int64_t n, int repetitions) {
    mexhost::MexFile file(path);
    const std::vector<matlab::data::Array> inputs{call.input()};
    std::vector<matlab::data::Array> outputs = file.call(call.nargout, inputs);
    Direct direct;
    direct.checksum = expectedChecksum(call, outputs, n);
    double best = std::numeric_limits<double>::infinity();
    for (int r = 0; r < repetitions; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (std::int64_t i = 0; i < n; ++i) {
            outputs = file.call(call.nargout, inputs);
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    direct.ns = best * 1e9 / static_cast<double>(n);
    return direct;
}

}  // namespace

void runMexCalls(const Settings& settings, Summary& summary) {
    const std::int64_t n = settings.smoke ? 1000 : 100000;
    const int repetitions = settings.smoke ? 1 : kRepetitions;
    const int rounds = settings.smoke ? 1 : kRounds;
    const std::size_t count = sizeof kCalls / sizeof kCalls[0];
    const auto pathOf = [&settings](const MexCall& call) {
        return mexhost::mexFilePath(call.deliverable ? settings.mexDir : settings.benchMexDir, call.name);
    };
    const OnOneProcessor pinned;
    // Every direct call while the process has one thread, before any thread is started.
    std::vector<Direct> single(count);
    std::vector<std::string> failures(count);
    for (std::size_t k = 0; k < count; ++k) {
        try {
            single[k] = callDirectly(kCalls[k], pathOf(kCalls[k]), n, repetitions);
        } catch (const std::exception& error) {
            failures[k] = std::string("direct call of ") + kCalls[k].name + ": " + error.what();
        }
    }
    std::cout << "\nMEX calls: nanoseconds per call, N = " << n << " calls, best of " << repetitions
              << " repetitions; the script and the direct call on a thread of its own (threaded)\n"
              << "timed in turn, the median of " << rounds << " rounds; the direct call while this process has one\n"
              << "thread (1 thread) once, for comparison; the ratio is the median of the rounds' script / threaded;\n"
              << pinned.describe() << "\n"
              << left("call", 34) << right("mexrun script", 15) << right("threaded", 10) << right("1 thread", 10)
              << right("ratio", 8) << "\n";
    for (std::size_t k = 0; k < count; ++k) {
        const MexCall& call = kCalls[k];
        const std::string what = std::string("mexrun ") + call.script;
        const std::string statements =
            "N = " + std::to_string(n) + "; R = " + std::to_string(repetitions) + "; " + call.script;
        std::vector<double> scripts;
        std::vector<double> directs;
        for (int round = 0; round < rounds && failures[k].empty(); ++round) {
            Direct direct;
            try {
                direct = onThread([&] { return callDirectly(call, pathOf(call), n, repetitions); });
            } catch (const std::exception& error) {
                failures[k] = std::string("direct call of ") + call.name + " on a thread: " + error.what();
                break;
            }
            const ScriptRun run = runScript(settings.mexrun, statements, settings.timeLimit);
            if (!run.failure.empty()) {
                summary.failure(what + ": " + run.failure, run.output);
                break;
            }
            if (*run.checksum() != direct.checksum) {
                summary.failure(what + ": checksum " + text("%.17g", *run.checksum()) + ", the direct call gives " +
                                    text("%.17g", direct.checksum),
                                run.output);
                break;
            }
            if (run.seconds.size() != static_cast<std::size_t>(repetitions)) {
                summary.failure(what + ": " + std::to_string(run.seconds.size()) + " timings printed", run.output);
                break;
            }
            scripts.push_back(*run.best() * 1e9 / static_cast<double>(n));
            directs.push_back(direct.ns);
        }
        if (!failures[k].empty()) {
            summary.failure(failures[k]);
            continue;
        }
        if (scripts.size() != static_cast<std::size_t>(rounds)) {
            continue;  // a failed run, already told
        }
        std::vector<double> ratios;
        for (std::size_t r = 0; r < scripts.size(); ++r) {
            ratios.push_back(scripts[r] / directs[r]);
        }
        const double script = median(scripts);
        const double direct = median(directs);
        const double ratio = median(ratios);
        std::cout << left(call.call, 34) << right(text("%.1f", script), 15) << right(text("%.1f", direct), 10)
                  << right(text("%.1f", single[k].ns), 10) << right(text("%.2f", ratio), 8) << "\n";
        if (!settings.smoke) {
            summary.target(std::string("MEX call from a script / direct: ") + call.name,
                           ratio <= kRunnerLimit ? Verdict::met : Verdict::missed,
                           text("%.2f", ratio) + " (" + text("%.1f", script) + " / " + text("%.1f", direct) +
                               " ns threaded; " + text("%.1f", single[k].ns) + " ns with one thread), at most " +
                               text("%.1f", kRunnerLimit));
        }
    }
    std::cout << std::flush;
}

}  // namespace kvxrunbench
