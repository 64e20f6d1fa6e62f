// KVX_OpenS through the built MEX file, the loader and the simulated bench: what the frame does
// for every deliverable is in frame_rules; here is what opening does with its three texts.

#include <gtest/gtest.h>

#include "Expect.hpp"
#include "KorvexMSim.hpp"
#include "kit/Arrays.hpp"
#include "kit/Messages.hpp"
#include "kit/Paths.hpp"
#include "kit/Slots.hpp"

namespace {

using kvxtest::Arrays;
using kvxtest::str;
using kvxtest::strs;
using matlab::data::MATLABString;

class OpenSCommand : public ::testing::Test {
protected:
    void SetUp() override { kvxsim::reset(); }

    int libraryCalls() const { return kvxsim::callCount(kvxsim::Function::OpenS); }

    mexhost::MexFile open{kvxtest::deliverable("KVX_OpenS")};
};

TEST_F(OpenSCommand, GoodCallReachesTheLibraryOnceAndReturnsTheOpenHandle) {
    const Arrays outputs = open.call(2, {str(u"ANY"), str(u"ANY"), str(u"ANY")});
    ASSERT_EQ(outputs.size(), 2u);
    const std::int32_t handle = kvxtest::int32Of(outputs[0]);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(kvxtest::int32Of(outputs[1]), 0);
    EXPECT_EQ(libraryCalls(), 1);
    EXPECT_EQ(kvxsim::lastOpen().deviceType, "ANY");
    EXPECT_EQ(kvxsim::openHandles(), std::vector<std::int32_t>{handle});

    // h = KVX_OpenS(...) and KVX_OpenS(...) (ans): the one result is the handle just opened.
    const Arrays one = open.call(1, {str(u"ANY"), str(u"ANY"), str(u"ANY")});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(kvxsim::openHandles().back(), kvxtest::int32Of(one[0]));
    const Arrays ans = open.call(0, {str(u"ANY"), str(u"ANY"), str(u"ANY")});
    ASSERT_EQ(ans.size(), 1u);
    EXPECT_EQ(kvxsim::openHandles().back(), kvxtest::int32Of(ans[0]));
}

TEST_F(OpenSCommand, TextsReachTheLibraryAsTheirFirstElementCutAtNul) {
    const std::u16string withNul(u"USB\0tail", 8);
    open.call(2, {strs({u"DEV", u"other"}), str(withNul), str(u"")});
    EXPECT_EQ(libraryCalls(), 1);
    EXPECT_EQ(kvxsim::lastOpen().deviceType, "DEV");
    EXPECT_EQ(kvxsim::lastOpen().connectionType, "USB");
    EXPECT_EQ(kvxsim::lastOpen().identifier, "");
    EXPECT_FALSE(kvxsim::lastOpen().handleNull);

    // Only element 0 is read: a missing first element fails, a missing second one does not.
    kvxtest::expectRejected(open, {{"missing as first element of several",
                                    {str(u"ANY"), strs({MATLABString(), u"ANY"}), str(u"ANY")},
                                    2,
                                    kvxtest::messages::kMissingString}});
    open.call(2, {str(u"ANY"), strs({u"ANY", MATLABString()}), str(u"ANY")});
    EXPECT_EQ(libraryCalls(), 2);
}

TEST_F(OpenSCommand, LibraryFailureComesBackAsDataWithAFixedHandle) {
    // A library that fails without storing a handle: the handle output is 0, never stale memory.
    kvxsim::injectNext(kvxsim::Function::OpenS, {-321, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    const Arrays injected = open.call(2, {str(u"ANY"), str(u"ANY"), str(u"ANY")});
    EXPECT_EQ(kvxtest::int32Of(injected[0]), 0);
    EXPECT_EQ(kvxtest::int32Of(injected[1]), -321);

    // The bench's own refusal of an unknown device type.
    const Arrays refused = open.call(2, {str(u"NO-SUCH-DEVICE"), str(u"ANY"), str(u"ANY")});
    EXPECT_NE(kvxtest::int32Of(refused[1]), 0);
    EXPECT_EQ(libraryCalls(), 2);
    EXPECT_TRUE(kvxsim::openHandles().empty());
}

}  // namespace
