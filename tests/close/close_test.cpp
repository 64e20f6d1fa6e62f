// KVX_Close through the built MEX file, the loader and the simulated bench: what the frame does
// for every deliverable is in frame_rules; here is what closing does with its handle.

#include <gtest/gtest.h>

#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "kit/Arrays.hpp"
#include "kit/Paths.hpp"
#include "kit/Slots.hpp"
#include "mexhost/MexFile.hpp"

namespace {

using kvxtest::Arrays;
using kvxtest::i32;
using kvxtest::i32s;

class CloseCommand : public ::testing::Test {
protected:
    void SetUp() override {
        kvxsim::reset();
        ASSERT_EQ(::KVX_OpenS("ANY", "ANY", "ANY", &handle), 0);
    }

    int libraryCalls() const { return kvxsim::callCount(kvxsim::Function::Close); }

    std::int32_t handle = 0;
    mexhost::MexFile close{kvxtest::deliverable("KVX_Close")};
};

TEST_F(CloseCommand, ClosesTheFirstElementAndReturnsTheCode) {
    matlab::data::ArrayFactory f;
    const Arrays outputs = close.call(1, {f.createArray<std::int32_t>({2, 2}, {handle, 9, 8, 10})});
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(kvxtest::int32Of(outputs[0]), 0);
    EXPECT_EQ(libraryCalls(), 1);
    EXPECT_EQ(kvxsim::lastClose().handle, handle);
    EXPECT_TRUE(kvxsim::openHandles().empty());

    // Closing again is the library's failure, returned as data.
    const Arrays again = close.call(1, {i32s({handle, 5})});
    EXPECT_EQ(kvxtest::int32Of(again[0]), KVX_ERR_INVALID_HANDLE);
}

TEST_F(CloseCommand, CloseWithoutAnOutputStillCloses) {
    const Arrays ans = close.call(0, {i32(handle)});
    ASSERT_EQ(ans.size(), 1u);
    EXPECT_EQ(kvxtest::int32Of(ans[0]), 0);
    EXPECT_TRUE(kvxsim::openHandles().empty());
}

}  // namespace
