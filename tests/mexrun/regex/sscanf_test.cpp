#include "mexrun/regex/Sscanf.hpp"

#include "TextHelpers.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace mexrun {
namespace {

using testing::u16;
using Values = std::vector<double>;

struct ScanCase {
    const char* name;
    std::string text;
    std::string format;
    Values values;
    std::size_t count;
    bool failed;  // the message is the matching failure's
    std::size_t nextIndex;
    bool text_ = false;
};

// Each case's values, count, failure, next index and whether the result is text.
template <std::size_t N>
void expectScans(const ScanCase (&cases)[N]) {
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SscanfResult r = sscanf(u16(c.text), u16(c.format));
        EXPECT_EQ(r.values, c.values);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.errorMessage, c.failed ? kSscanfMatchingFailure : "");
        EXPECT_EQ(r.nextIndex, c.nextIndex);
        EXPECT_EQ(r.text, c.text_);
    }
}

// Cases checked against GNU Octave's sscanf, where it behaves as MATLAB's documentation says.
TEST(SscanfTest, ReadsRepeatedlyWhileTheTextMatches) {
    const ScanCase cases[] = {
        {"integers", "1 2 3", "%d", {1, 2, 3}, 3, false, 6},
        {"stops at a mismatch", "1 2 x", "%d", {1, 2}, 2, true, 5},
        {"a fraction stops %d", "3.7 4", "%d", {3}, 1, true, 2},
        {"a literal that does not match", "1 2 3", "%d,", {1}, 1, true, 2},
        {"a literal at the end", "1,2,", "%d,", {1, 2}, 2, false, 5},
        {"literal text around numbers", "x=1,y=2", "x=%d,y=%d", {1, 2}, 2, false, 8},
        {"only literal text", "hello", "hello", {}, 0, false, 6},
        {"skipped conversions", "1 2 3 4 5", "%d %*d", {1, 3, 5}, 3, false, 10},
        {"widths", "12345", "%2d", {12, 34, 5}, 3, false, 6},
        {"white space around", "  12  ", "%d", {12}, 1, false, 7},
        {"empty text", "", "%d", {}, 0, false, 1},
        {"floating point", "1e3 2.5e-1 .5 -.25 +3.", "%f", {1000, 0.25, 0.5, -0.25, 3}, 5, false, 23},
        {"%e and %g read the same", "1.5 -2", "%e%g", {1.5, -2}, 2, false, 7},
        {"an exponent letter without digits is not read", "2e", "%f", {2}, 1, true, 2},
        {"%i's bases", "0x1f 010 7 -9", "%i", {31, 8, 7, -9}, 4, false, 14},
        {"hexadecimal", "ff 10 0x1A", "%x", {255, 16, 26}, 3, false, 11},
        {"octal", "17 8", "%o", {15}, 1, true, 4},
        {"%u", "42", "%u", {42}, 1, false, 3},
        {"length modifiers", "7 8", "%ld %hd", {7, 8}, 2, false, 4},
        {"%%", "10 %", "%d %%", {10}, 1, false, 5},
        {"a sign alone is no number", "- 1", "%d", {}, 0, true, 1},
    };
    expectScans(cases);
}

TEST(SscanfTest, CharactersAreTheirCodes) {
    const ScanCase cases[] = {
        {"%s joins words", "abc def", "%s", {'a', 'b', 'c', 'd', 'e', 'f'}, 2, false, 8, true},
        {"%c takes white space", "a b", "%c", {'a', ' ', 'b'}, 3, false, 4, true},
        {"%3c", "abcdefg", "%3c", {'a', 'b', 'c', 'd', 'e', 'f', 'g'}, 3, false, 8, true},
        {"%5c with less left", "ab", "%5c", {'a', 'b'}, 1, false, 3, true},
        {"mixed: numbers and codes", "ab 12", "%s %d", {'a', 'b', 12}, 2, false, 6, false},
        {"%c%d", "a1b2", "%c%d", {'a', 1, 'b', 2}, 4, false, 5, false},
        {"a set", "abc123", "%[a-z]%d", {'a', 'b', 'c', 123}, 2, false, 7, false},
        {"a negated set", "ab,cd", "%[^,],%s", {'a', 'b', 'c', 'd'}, 2, false, 6, true},
        {"a set with ] first", "]]a", "%[]]", {']', ']'}, 1, true, 3, true},
        {"%s with a width", "abcdef", "%2s", {'a', 'b', 'c', 'd', 'e', 'f'}, 3, false, 7, true},
    };
    expectScans(cases);
}

TEST(SscanfTest, InfinityAndNaN) {
    const SscanfResult r = sscanf(u"Inf nan -inf -Infinity", u"%f");
    ASSERT_EQ(r.values.size(), 4u);
    EXPECT_EQ(r.values[0], HUGE_VAL);
    EXPECT_TRUE(std::isnan(r.values[1]));
    EXPECT_EQ(r.values[2], -HUGE_VAL);
    EXPECT_EQ(r.values[3], -HUGE_VAL);
    EXPECT_EQ(r.nextIndex, 23u);
    EXPECT_EQ(r.errorMessage, "");
}

TEST(SscanfTest, StopsAfterTheValuesAsked) {
    const SscanfResult r = sscanf(u"1 2 3 4 5", u"%d", 3);
    EXPECT_EQ(r.values, (Values{1, 2, 3}));
    EXPECT_EQ(r.count, 3u);
    EXPECT_EQ(r.nextIndex, 6u);
    EXPECT_EQ(r.errorMessage, "");
    const SscanfResult chars = sscanf(u"abcdef", u"%s", 4);
    EXPECT_EQ(chars.values, (Values{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(chars.nextIndex, 5u);
}

TEST(SscanfTest, InvalidFormatsAreRefused) {
    for (const char16_t* format : {u"%q", u"%", u"%5", u"%[abc", u"%*"}) {
        EXPECT_THROW(sscanf(u"12", format), TextEngineError) << utf16ToUtf8(format);
    }
    const std::u16string big(kMaxTextUnits + 1, u'1');
    EXPECT_THROW(sscanf(big, u"%d"), TextEngineError);
}

}  // namespace
}  // namespace mexrun
