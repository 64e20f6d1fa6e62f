// korvexm-sim check FILE...: reads bench description files as the simulated
// library does and prints "FILE: ok, N units" or every problem found, one per
// line as "FILE:LINE:COLUMN: what is wrong". Exit status 0 when every file
// loads, 1 otherwise.
#include "bench_file.hpp"

#include <cstdio>
#include <string>

namespace {

bool check(const std::string& path) {
    const korvexm::BenchLoad load = korvexm::loadBenchFile(path);
    if (load.problems.empty()) {
        const std::size_t units = load.bench.units().size();
        std::printf("%s: ok, %zu unit%s\n", path.c_str(), units, units == 1 ? "" : "s");
        return true;
    }
    for (const korvexm::BenchProblem& problem : load.problems) {
        std::printf("%s\n", korvexm::describeProblem(path, problem).c_str());
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != "check") {
        std::fprintf(stderr, "usage: korvexm-sim check FILE...\n");
        return 1;
    }
    bool allLoaded = true;
    for (int i = 2; i < argc; ++i) {
        allLoaded = check(argv[i]) && allLoaded;
    }
    return allLoaded ? 0 : 1;
}
