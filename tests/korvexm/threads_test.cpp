// Several threads calling the C functions at once: every call is served under
// the library's one lock, so no handle is issued twice and no unit is shared.
#include "bench_fixture.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kvxtest {
namespace {

constexpr int kThreads = 6;
constexpr int kRounds = 3000;

struct Tally {
    std::vector<std::int32_t> handles;
    int busy = 0;
    std::string fault;
};

// Opens any unit, writes its register and reads it back while holding it, closes.
void hammer(int thread, Tally& tally) {
    for (int round = 0; round < kRounds && tally.fault.empty(); ++round) {
        std::int32_t handle = 0;
        const std::int32_t opened = KVX_OpenS("ANY", "ANY", "ANY", &handle);
        if (opened == KVX_ERR_UNIT_BUSY) {
            ++tally.busy;
            continue;
        }
        if (opened != KVX_NOERROR) {
            tally.fault = "open gave " + std::to_string(opened);
            return;
        }
        tally.handles.push_back(handle);
        const double mine = thread * 100000.0 + round;
        const char* names[] = {"USER0", "VOUT0"};
        const double values[] = {mine, 2.5};
        std::int32_t reported = 0;
        double back = 0.0;
        char text[KVX_ERROR_STRING_SIZE];
        KVX_ErrorToString(KVX_ERR_UNIT_BUSY, text);
        if (KVX_eWriteNames(handle, 2, names, values, &reported) != KVX_NOERROR || reported != -1 ||
            KVX_eReadName(handle, "USER0", &back) != KVX_NOERROR || back != mine) {
            tally.fault = "the unit behind handle " + std::to_string(handle) + " was not this thread's alone";
        }
        if (KVX_Close(handle) != KVX_NOERROR) {
            tally.fault = "close of handle " + std::to_string(handle) + " failed";
        }
    }
}

using ThreadsTest = BenchTest;

TEST_F(ThreadsTest, ConcurrentCallsIssueEachHandleOnceAndShareNoUnit) {
    std::vector<Tally> tallies(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(hammer, t, std::ref(tallies[t]));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<std::int32_t> issued;
    std::size_t opens = 0;
    int busy = 0;
    for (const Tally& tally : tallies) {
        EXPECT_EQ("", tally.fault);
        issued.insert(tally.handles.begin(), tally.handles.end());
        opens += tally.handles.size();
        busy += tally.busy;
    }
    EXPECT_EQ(opens, issued.size()) << "a handle was issued twice";
    ASSERT_FALSE(issued.empty());
    EXPECT_EQ(1, *issued.begin());
    EXPECT_EQ(static_cast<std::int32_t>(opens), *issued.rbegin());  // handles counted without a gap
    EXPECT_TRUE(kvxsim::openHandles().empty());
    EXPECT_EQ(kThreads * kRounds, kvxsim::callCount(kvxsim::Function::OpenS));
    EXPECT_EQ(static_cast<int>(opens) + busy, kThreads * kRounds);
}

}  // namespace
}  // namespace kvxtest
