// KVX_OpenS through the built MEX file, the loader and the simulated bench.

#include <gtest/gtest.h>

#include "KorvexMSim.hpp"
#include "MexTesting.hpp"
#include "mexhost/Hooks.hpp"

namespace {

using kvxtest::Arrays;
using kvxtest::chars;
using kvxtest::dbl;
using kvxtest::i32;
using kvxtest::missing;
using kvxtest::RejectedCall;
using kvxtest::str;
using kvxtest::strs;
using matlab::data::MATLABString;

class OpenTest : public ::testing::Test {
protected:
    void SetUp() override { kvxsim::reset(); }
    void TearDown() override { mexhost::hooks::setErrorReturnsNormally(false); }

    int libraryCalls() const { return kvxsim::callCount(kvxsim::Function::OpenS); }

    mexhost::MexFile open{kvxtest::deliverable("KVX_OpenS")};
};

const std::string kCount = "KVX_OpenS expects three input arguments";
const std::string kDeviceType = "Input 0 (DeviceType) must be a string";
const std::string kConnectionType = "Input 1 (ConnectionType) must be a string";
const std::string kIdentifier = "Input 2 (Identifier) must be a string";
const std::string kOutputs = "Only two outputs (handle, error) are returned";

TEST_F(OpenTest, ArgumentRulesInOrderFirstFailureWins) {
    const std::vector<RejectedCall> cases = {
        {"no input", {}, 2, kCount},
        {"two inputs", {str(u"ANY"), str(u"ANY")}, 2, kCount},
        {"four inputs, three outputs", {str(u"A"), str(u"B"), str(u"C"), str(u"D")}, 3, kCount},
        {"four inputs of wrong types", {dbl(1), dbl(2), dbl(3), dbl(4)}, 0, kCount},
        {"three char vectors", {chars("ANY"), chars("ANY"), chars("ANY")}, 2, kDeviceType},
        {"char vector second", {str(u"ANY"), chars("ANY"), str(u"ANY")}, 2, kConnectionType},
        {"number third", {str(u"ANY"), str(u"ANY"), dbl(1)}, 2, kIdentifier},
        {"int32 first", {i32(1), str(u"ANY"), str(u"ANY")}, 2, kDeviceType},
        {"bad input before output count", {str(u"ANY"), str(u"ANY"), chars("X")}, 3, kIdentifier},
        {"three outputs", {str(u"ANY"), str(u"ANY"), str(u"ANY")}, 3, kOutputs},
    };
    kvxtest::expectRejected(open, cases);
    EXPECT_EQ(libraryCalls(), 0);
}

TEST_F(OpenTest, ConversionFailuresEndTheCallBeforeTheLibrary) {
    const std::vector<RejectedCall> cases = {
        {"empty string array", {str(u"ANY"), kvxtest::empty<MATLABString>(), str(u"ANY")}, 2, "Can't index into an empty array"},
        {"missing string", {missing(), str(u"ANY"), str(u"ANY")}, 2, "Missing string"},
        {"non-ASCII first, missing third", {str(u"K\u00e9"), str(u"ANY"), missing()}, 2,
         "Input data can only contain ASCII characters"},
        {"code unit 0x80", {str(u"ANY"), str(u"ANY"), str(u"\u0080")}, 2,
         "Input data can only contain ASCII characters"},
        {"missing as first element of several", {str(u"ANY"), strs({MATLABString(), u"ANY"}), str(u"ANY")}, 2,
         "Missing string"},
    };
    kvxtest::expectRejected(open, cases);
    EXPECT_EQ(libraryCalls(), 0);
}

TEST_F(OpenTest, GoodCallReachesTheLibraryOnceWithTheThreeTexts) {
    const Arrays outputs = open.call(2, {str(u"ANY"), str(u"ANY"), str(u"ANY")});
    ASSERT_EQ(outputs.size(), 2u);
    const std::int32_t handle = kvxtest::int32Of(outputs[0]);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(kvxtest::int32Of(outputs[1]), 0);
    EXPECT_EQ(libraryCalls(), 1);
    EXPECT_EQ(kvxsim::lastOpen().deviceType, "ANY");
    EXPECT_EQ(kvxsim::openHandles(), std::vector<std::int32_t>{handle});
}

TEST_F(OpenTest, TextsReachTheLibraryAsTheirFirstElementCutAtNul) {
    const std::u16string withNul(u"USB\0tail", 8);
    open.call(2, {strs({u"DEV", u"other"}), str(withNul), str(u"")});
    EXPECT_EQ(libraryCalls(), 1);
    EXPECT_EQ(kvxsim::lastOpen().deviceType, "DEV");
    EXPECT_EQ(kvxsim::lastOpen().connectionType, "USB");
    EXPECT_EQ(kvxsim::lastOpen().identifier, "");
    EXPECT_FALSE(kvxsim::lastOpen().handleNull);
}

TEST_F(OpenTest, LibraryFailureComesBackAsDataWithAFixedHandle) {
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

TEST_F(OpenTest, ResultsGoOnlyWhereTheCallerReceivesThem) {
    // h = KVX_OpenS(...): the handle is returned and nothing fails after the connection opened.
    const Arrays one = open.call(1, {str(u"ANY"), str(u"ANY"), str(u"ANY")});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(kvxsim::openHandles(), std::vector<std::int32_t>{kvxtest::int32Of(one[0])});

    // KVX_OpenS(...) with no output: the handle becomes ans.
    const Arrays ans = open.call(0, {str(u"ANY"), str(u"ANY"), str(u"ANY")});
    ASSERT_EQ(ans.size(), 1u);
    EXPECT_EQ(kvxsim::openHandles().back(), kvxtest::int32Of(ans[0]));

    // A host that provides fewer slots than requested: the store fails after the library call.
    const mexhost::CallRecord record = open.callRaw(2, {str(u"ANY"), str(u"ANY"), str(u"ANY")}, 1);
    EXPECT_TRUE(record.failed);
    EXPECT_EQ(record.message, "ArgumentList index out of range.");
    EXPECT_FALSE(record.outputsHanded);
    EXPECT_EQ(libraryCalls(), 3);
}

TEST_F(OpenTest, ArgumentErrorEndsTheCallEvenIfTheHostErrorReturns) {
    mexhost::hooks::setErrorReturnsNormally(true);
    const mexhost::MatlabError error = kvxtest::errorOf([&] { open.call(2, {chars("ANY"), str(u"A"), str(u"A")}); });
    EXPECT_STREQ(error.what(), kDeviceType.c_str());
    EXPECT_EQ(libraryCalls(), 0);
}

}  // namespace
