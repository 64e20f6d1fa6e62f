// libFuzzer entry: each input is a short session of calls of the five deliverables on a freshly
// reset bench (see Format.hpp for the layout). Any broken rule aborts with the call described.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "CallChecks.hpp"
#include "CallDecoder.hpp"
#include "Describe.hpp"
#include "Runner.hpp"
#include "MatlabDataArray/detail/Access.hpp"
#include "mexhost/Hooks.hpp"

namespace {

kvxfuzz::Runner& runner() {
    static kvxfuzz::Runner instance(KVX_MEX_DIR);
    return instance;
}

[[noreturn]] void report(const std::string& where, const std::vector<std::string>& problems) {
    std::fprintf(stderr, "\n== toolbox rule broken by %s\n", where.c_str());
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "   - %s\n", problem.c_str());
    }
    std::abort();
}

}  // namespace

// Loading the deliverables before fuzzing starts lets libFuzzer count their coverage from the first
// input on.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    runner();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvxfuzz::Runner& bench = runner();
    bench.reset();
    const std::size_t arraysBefore = matlab::data::detail::Access::liveArrays();
    {
        const std::vector<kvxfuzz::Call> calls = kvxfuzz::decodeCalls(data, size);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const kvxfuzz::Observation seen = bench.run(calls[i]);
            const std::vector<std::string> problems = kvxfuzz::checkCall(calls[i], seen);
            if (!problems.empty()) {
                report("call " + std::to_string(i) + ": " + kvxfuzz::describe(calls[i]) + "\n   ended with " +
                           (seen.record.failed ? "error \"" + seen.record.message + "\"" : std::string("success")),
                       problems);
            }
        }
    }
    const std::size_t arraysAfter = matlab::data::detail::Access::liveArrays();
    if (arraysAfter != arraysBefore) {
        report("the session", {"host arrays alive before: " + std::to_string(arraysBefore) +
                               ", after: " + std::to_string(arraysAfter)});
    }
    if (mexhost::hooks::liveFunctionObjects() != static_cast<int>(kvxfuzz::kDeliverableCount)) {
        report("the session", {"function objects alive: " + std::to_string(mexhost::hooks::liveFunctionObjects())});
    }
    return 0;
}
