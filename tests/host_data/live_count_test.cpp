// The count of live arrays stays exact across threads: arrays made on one thread and ended on
// another, threads that end while their arrays live on, and arrays ended by a thread's own
// thread-local objects as it ends.

#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MatlabDataArray.hpp"
#include "MatlabDataArray/detail/Access.hpp"

namespace {

using namespace matlab::data;
using detail::Access;

class LiveCount : public ::testing::Test {
protected:
    void SetUp() override { before_ = Access::liveArrays(); }
    void TearDown() override { EXPECT_EQ(Access::liveArrays(), before_); }

    std::size_t created() const { return Access::liveArrays() - before_; }

private:
    std::size_t before_ = 0;
};

std::vector<Array> scalars(std::size_t count) {
    ArrayFactory factory;
    std::vector<Array> made;
    for (std::size_t i = 0; i < count; ++i) {
        made.push_back(factory.createScalar(static_cast<double>(i)));
    }
    return made;
}

TEST_F(LiveCount, ArraysMadeOnAThreadThatEndedStayCountedUntilTheyEndElsewhere) {
    std::vector<Array> handedOver;
    std::thread([&handedOver] { handedOver = scalars(1000); }).join();
    EXPECT_EQ(created(), 1000u);
    handedOver.resize(400);
    EXPECT_EQ(created(), 400u);
    std::thread([moved = std::move(handedOver)]() mutable { moved.clear(); }).join();
    EXPECT_EQ(created(), 0u);
}

TEST_F(LiveCount, ManyThreadsMakingAndEndingArraysAtOnceLeaveTheExactCount) {
    constexpr std::size_t kThreads = 8;
    constexpr std::size_t kKept = 50;
    std::vector<std::vector<Array>> kept(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&kept, t] {
            for (int round = 0; round < 200; ++round) {
                std::vector<Array> made = scalars(20);
                made.resize(10);
            }
            kept[t] = scalars(kKept);  // ended on the main thread
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(created(), kThreads * kKept);
    kept.clear();
    EXPECT_EQ(created(), 0u);
}

// Holds an array until its thread's thread-local objects are destroyed.
struct HeldToThreadEnd {
    Array array;
};

TEST_F(LiveCount, AnArrayEndedAsItsThreadEndsIsCounted) {
    std::thread([] {
        // Made before any array on this thread, so destroyed after whatever the first array made.
        thread_local HeldToThreadEnd held;
        ArrayFactory factory;
        held.array = factory.createScalar(1.0);
        Array made = factory.createCharArray("made and ended");
    }).join();
    EXPECT_EQ(created(), 0u);

    std::vector<Array> kept;
    std::thread([&kept] {
        thread_local HeldToThreadEnd held;
        held.array = ArrayFactory().createScalar(2.0);
        kept.push_back(held.array);  // outlives the thread: its end drops one reference only
    }).join();
    EXPECT_EQ(created(), 1u);
    EXPECT_EQ(TypedArray<double>(kept[0])[0], 2.0);
    kept.clear();
    EXPECT_EQ(created(), 0u);
}

}  // namespace
