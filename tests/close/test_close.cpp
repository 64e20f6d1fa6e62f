// KVX_Close through the built MEX file, the loader and the simulated bench.

#include <gtest/gtest.h>

#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "MexTesting.hpp"

namespace {

using kvxtest::Arrays;
using kvxtest::dbl;
using kvxtest::i32;
using kvxtest::i32s;

class CloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvxsim::reset();
        ASSERT_EQ(::KVX_OpenS("ANY", "ANY", "ANY", &handle), 0);
    }

    int libraryCalls() const { return kvxsim::callCount(kvxsim::Function::Close); }

    std::int32_t handle = 0;
    mexhost::MexFile close{kvxtest::deliverable("KVX_Close")};
};

TEST_F(CloseTest, ArgumentRulesInOrderFirstFailureWins) {
    const std::string count = "KVX_Close expects one input argument";
    const std::string type = "KVX_Close: Input 0 (handle) must be a noncomplex int32";
    const std::string outputs = "KVX_Close: Only one output (error) is returned";
    std::vector<kvxtest::RejectedCall> cases = {
        {"no input", {}, 1, count},
        {"two int32 inputs", {i32(1), i32(2)}, 1, count},
        {"two doubles", {dbl(1), dbl(2)}, 1, count},
        {"double with two outputs", {dbl(1)}, 2, type},
        {"two outputs", {i32(handle)}, 2, outputs},
        {"empty int32", {kvxtest::empty<std::int32_t>()}, 1, "Can't index into an empty array"},
    };
    for (const auto& [what, input] : kvxtest::notInt32()) {
        cases.push_back({what, {input}, 1, type});
    }
    kvxtest::expectRejected(close, cases);
    EXPECT_EQ(libraryCalls(), 0);
    EXPECT_EQ(kvxsim::openHandles().size(), 1u);
}

TEST_F(CloseTest, ClosesTheFirstElementAndReturnsTheCode) {
    matlab::data::ArrayFactory f;
    const Arrays outputs =
        close.call(1, {f.createArray<std::int32_t>({2, 2}, {handle, 9, 8, 10})});
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(kvxtest::int32Of(outputs[0]), 0);
    EXPECT_EQ(libraryCalls(), 1);
    EXPECT_EQ(kvxsim::lastClose().handle, handle);
    EXPECT_TRUE(kvxsim::openHandles().empty());

    // Closing again is the library's failure, returned as data.
    const Arrays again = close.call(1, {i32s({handle, 5})});
    EXPECT_EQ(kvxtest::int32Of(again[0]), KVX_ERR_INVALID_HANDLE);
}

TEST_F(CloseTest, CodeGoesToAnsOrFailsOnlyWithoutASlot) {
    const Arrays ans = close.call(0, {i32(handle)});
    ASSERT_EQ(ans.size(), 1u);
    EXPECT_EQ(kvxtest::int32Of(ans[0]), 0);

    // A host that provides no slot: the close is done, the store fails.
    std::int32_t other = 0;
    ASSERT_EQ(::KVX_OpenS("ANY", "ANY", "ANY", &other), 0);
    const mexhost::CallRecord record = close.callRaw(0, {i32(other)}, 0);
    EXPECT_TRUE(record.failed);
    EXPECT_EQ(record.message, "ArgumentList index out of range.");
    EXPECT_EQ(libraryCalls(), 2);
    EXPECT_TRUE(kvxsim::openHandles().empty());
}

}  // namespace
