#include "bench_fixture.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kvxtest {
namespace {

// Calls KVX_ErrorToString on a heap buffer of exactly KVX_ERROR_STRING_SIZE bytes, so
// that a write past it is caught by the address sanitizer, and returns the text.
std::string errorText(std::int32_t code) {
    std::vector<char> buffer(KVX_ERROR_STRING_SIZE, '\x7f');
    KVX_ErrorToString(code, buffer.data());
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    EXPECT_NE(buffer.end(), end) << "no NUL for code " << code;
    return std::string(buffer.begin(), end);
}

bool printableAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 0x20 && ch <= 0x7e; });
}

using ErrorTextTest = BenchTest;

TEST_F(ErrorTextTest, EveryIssuedCodeHasItsOwnAsciiText) {
    const std::int32_t issued[] = {
        KVX_NOERROR,
        KVX_ERR_NULL_POINTER,
        KVX_ERR_UNKNOWN_DEVICE_TYPE,
        KVX_ERR_UNKNOWN_CONNECTION,
        KVX_ERR_UNKNOWN_IDENTIFIER,
        KVX_ERR_NO_MATCHING_UNIT,
        KVX_ERR_UNIT_BUSY,
        KVX_ERR_NO_HANDLE_LEFT,
        KVX_ERR_INVALID_HANDLE,
        KVX_ERR_UNKNOWN_NAME,
        KVX_ERR_READ_ONLY,
        KVX_ERR_OUT_OF_RANGE,
        KVX_ERR_NEGATIVE_FRAMES,
        KVX_ERR_INTERNAL,
        KVX_ERR_BENCH_INVALID,
    };
    std::set<std::string> texts;
    for (std::int32_t code : issued) {
        const std::string text = errorText(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_LT(text.size(), 256u) << code;
        EXPECT_TRUE(printableAscii(text)) << code << ": " << text;
        EXPECT_EQ(std::string::npos, text.find("Unknown error code")) << code << ": " << text;
        EXPECT_TRUE(texts.insert(text).second) << "duplicate text: " << text;
    }
}

TEST_F(ErrorTextTest, AnUnknownCodeNamesItsNumber) {
    for (std::int32_t code : {-12345, -1, 1, 999, 1000, 1015, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ("Unknown error code " + std::to_string(code), errorText(code));
    }
}

TEST_F(ErrorTextTest, ANullBufferIsLeftAlone) {
    KVX_ErrorToString(KVX_ERR_INVALID_HANDLE, nullptr);
    KVX_ErrorToString(-5, nullptr);
    EXPECT_EQ(2, kvxsim::callCount(kvxsim::Function::ErrorToString));
}

}  // namespace
}  // namespace kvxtest
