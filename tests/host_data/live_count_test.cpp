// The count of live arrays stays exact across threads: arrays made on one thread and ended on
// another, and threads that end while their arrays live on.

#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MatlabDataArray.hpp"
#include "MatlabDataArray/detail/Access.hpp"
#include "LiveArrays.hpp"

namespace {

using namespace matlab::data;
using detail::Access;

class LiveCount : public kvxtest::LiveArraysTest {};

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

}  // namespace
