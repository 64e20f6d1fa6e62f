#include "active_bench.hpp"

#include "bench_file.hpp"
#include "named_values.hpp"
#include "units.hpp"

namespace korvexm {
namespace {

struct Active {
    bool loaded = false;
    Bench bench;
    std::string problem;
};

Active& active() {
    static Active state;
    return state;
}

// Loads path in place of the bench in use. An allocation failure on the way
// changes nothing and leaves the startup bench to be loaded again.
bool install(const std::string& path) {
    BenchLoad load = loadBenchFile(path);
    std::string problem = load.problems.empty() ? std::string() : describeProblem(path, load.problems.front());
    resetValues(load.bench);  // the last step that allocates
    Active& state = active();
    state.bench = std::move(load.bench);
    state.problem = std::move(problem);
    state.loaded = true;
    resetConnections();
    return state.problem.empty();
}

}  // namespace

std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

const Bench& activeBench() {
    if (!active().loaded) {
        install(startupBenchPath());
    }
    return active().bench;
}

const std::string& benchProblem() {
    activeBench();
    return active().problem;
}

bool useBench(const std::string& path) { return install(path); }

}  // namespace korvexm
