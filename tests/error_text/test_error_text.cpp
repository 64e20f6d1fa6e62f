// KVX_ErrorToString through the built MEX file, the loader and the simulated library.

#include <gtest/gtest.h>

#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "MexTesting.hpp"

namespace {

using kvxtest::Arrays;
using kvxtest::dbl;
using kvxtest::i32;
using kvxtest::i32s;

class ErrorTextTest : public ::testing::Test {
protected:
    void SetUp() override { kvxsim::reset(); }

    int libraryCalls() const { return kvxsim::callCount(kvxsim::Function::ErrorToString); }

    /// The next library call writes exactly these bytes into the buffer.
    static void libraryWrites(const std::string& bytes) {
        kvxsim::Injection injection;
        injection.errorText = std::vector<char>(bytes.begin(), bytes.end());
        kvxsim::injectNext(kvxsim::Function::ErrorToString, injection);
    }

    std::u16string textFor(std::int32_t code) {
        const Arrays outputs = text.call(1, {i32(code)});
        EXPECT_EQ(outputs.size(), 1u);
        return outputs.empty() ? u"" : kvxtest::textOf(outputs[0]);
    }

    mexhost::MexFile text{kvxtest::deliverable("KVX_ErrorToString")};
};

TEST_F(ErrorTextTest, ArgumentRulesInOrderFirstFailureWins) {
    const std::string count = "KVX_ErrorToString expects one input argument";
    const std::string type = "KVX_ErrorToString: Input 0 (ErrorCode) must be a noncomplex int32";
    const std::string outputs = "KVX_ErrorToString: Only one output (ErrorString) is returned";
    std::vector<kvxtest::RejectedCall> cases = {
        {"no input", {}, 1, count},
        {"two inputs", {i32(1), i32(2)}, 1, count},
        {"two doubles", {dbl(1), dbl(2)}, 1, count},
        {"double with two outputs", {dbl(0)}, 2, type},
        {"two outputs", {i32(0)}, 2, outputs},
        {"empty int32", {matlab::data::ArrayFactory().createArray<std::int32_t>({1, 0})}, 1,
         "Can't index into an empty array"},
    };
    for (const auto& [what, input] : kvxtest::notInt32()) {
        cases.push_back({what, {input}, 1, type});
    }
    kvxtest::expectRejected(text, cases);
    EXPECT_EQ(libraryCalls(), 0);
}

TEST_F(ErrorTextTest, ReturnsTheLibraryTextOfTheFirstElement) {
    const std::u16string known = textFor(KVX_ERR_UNKNOWN_NAME);
    EXPECT_FALSE(known.empty());

    const Arrays outputs = text.call(1, {i32s({KVX_ERR_READ_ONLY, KVX_ERR_UNKNOWN_NAME})});
    EXPECT_EQ(kvxsim::lastErrorText().errorCode, KVX_ERR_READ_ONLY);
    EXPECT_NE(kvxtest::textOf(outputs[0]), known);

    EXPECT_NE(textFor(-12345).find(u"-12345"), std::u16string::npos) << "an unknown code's text names it";
    EXPECT_EQ(libraryCalls(), 3);
}

TEST_F(ErrorTextTest, TextIsTakenFromTheBufferUpToItsFirstNul) {
    const std::string longest(255, 'L');
    libraryWrites(longest + '\0');
    EXPECT_EQ(textFor(1), std::u16string(longest.begin(), longest.end()));

    libraryWrites(std::string("short\0rest", 10));
    EXPECT_EQ(textFor(1), u"short");

    // No NUL in all 256 bytes: the 256 bytes are the text, and nothing past them is read.
    const std::string full(256, 'F');
    libraryWrites(full);
    EXPECT_EQ(textFor(1), std::u16string(full.begin(), full.end()));
}

TEST_F(ErrorTextTest, BufferIsZeroedWhenTheLibraryWritesNothing) {
    // Fill the stack where the buffer lives with text first, so stale bytes would show.
    libraryWrites(std::string(255, 'S') + '\0');
    textFor(1);
    libraryWrites("");
    const Arrays outputs = text.call(1, {i32(1)});
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(kvxtest::textOf(outputs[0]), u"") << "an empty text, not a missing string";
}

TEST_F(ErrorTextTest, HighBitByteEndsTheCallWithNoOutput) {
    libraryWrites("caf\xE9");
    const mexhost::CallRecord record = text.callRaw(1, {i32(1)}, 1);
    EXPECT_TRUE(record.failed);
    EXPECT_EQ(record.message, "Input data can only contain ASCII characters");
    EXPECT_FALSE(record.outputsHanded);
    EXPECT_EQ(libraryCalls(), 1);
}

TEST_F(ErrorTextTest, TextGoesToAnsOrFailsOnlyWithoutASlot) {
    const Arrays ans = text.call(0, {i32(KVX_ERR_UNKNOWN_NAME)});
    ASSERT_EQ(ans.size(), 1u);
    EXPECT_FALSE(kvxtest::textOf(ans[0]).empty());

    const mexhost::CallRecord record = text.callRaw(0, {i32(KVX_ERR_UNKNOWN_NAME)}, 0);
    EXPECT_TRUE(record.failed);
    EXPECT_EQ(record.message, "ArgumentList index out of range.");
    EXPECT_EQ(libraryCalls(), 2);
}

}  // namespace
