// KVX_ErrorToString through the built MEX file, the loader and the simulated library: what the
// frame does for every deliverable is in frame_rules; here is how the text is taken from the buffer.

#include <gtest/gtest.h>

#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "kit/Arrays.hpp"
#include "kit/Messages.hpp"
#include "kit/Paths.hpp"
#include "kit/Slots.hpp"
#include "mexhost/MexFile.hpp"

namespace {

using kvxtest::Arrays;
using kvxtest::i32;
using kvxtest::i32s;

class ErrorToStringCommand : public ::testing::Test {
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

TEST_F(ErrorToStringCommand, ReturnsTheLibraryTextOfTheFirstElement) {
    const std::u16string known = textFor(KVX_ERR_UNKNOWN_NAME);
    EXPECT_FALSE(known.empty());

    const Arrays outputs = text.call(1, {i32s({KVX_ERR_READ_ONLY, KVX_ERR_UNKNOWN_NAME})});
    EXPECT_EQ(kvxsim::lastErrorText().errorCode, KVX_ERR_READ_ONLY);
    EXPECT_NE(kvxtest::textOf(outputs[0]), known);

    EXPECT_NE(textFor(-12345).find(u"-12345"), std::u16string::npos) << "an unknown code's text names it";
    EXPECT_EQ(libraryCalls(), 3);
}

TEST_F(ErrorToStringCommand, TextIsTakenFromTheBufferUpToItsFirstNul) {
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

TEST_F(ErrorToStringCommand, BufferIsZeroedWhenTheLibraryWritesNothing) {
    // Fill the stack where the buffer lives with text first, so stale bytes would show.
    libraryWrites(std::string(255, 'S') + '\0');
    textFor(1);
    libraryWrites("");
    const Arrays outputs = text.call(1, {i32(1)});
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(kvxtest::textOf(outputs[0]), u"") << "an empty text, not a missing string";
}

TEST_F(ErrorToStringCommand, HighBitByteEndsTheCallWithNoOutput) {
    libraryWrites("caf\xE9");
    const mexhost::CallRecord record = text.callRaw(1, {i32(1)}, 1);
    EXPECT_TRUE(record.failed);
    EXPECT_EQ(record.message, kvxtest::messages::kNonAscii);
    EXPECT_FALSE(record.outputsHanded);
    EXPECT_EQ(libraryCalls(), 1);
}

}  // namespace
