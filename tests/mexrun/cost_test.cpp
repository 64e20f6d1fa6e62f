// What a script costs to read: the lexer and parser take time in proportion to the text (also
// on one very long line), and a parsed script holds less than ten times its size.

#include <gtest/gtest.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <string>

#include "Parser.hpp"

namespace mexrun::testing {
namespace {

// One line of count numbers in brackets.
std::string numbersLine(int count) {
    std::string text = "x = [";
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i % 1000) + (i + 1 < count ? ", " : "");
    }
    return text + "];\n";
}

// A bench script as people write it, repeated to the given number of lines.
[[maybe_unused]] std::string benchScript(int lines) {
    const std::string block = "% read every channel and check its code\n"
                              "for k = 1:numel(names)\n"
                              "    [v, err] = KVX_eReadName(h, names(k));\n"
                              "    if err ~= 0\n"
                              "        error(\"bench:read\", \"read of %s failed: %d\", names(k), err);\n"
                              "    end\n"
                              "    fprintf(\"%-8s %10.4f\\n\", names(k), v);\n"
                              "    total = total + v * 2.5;\n"
                              "end\n";
    std::string text;
    while (static_cast<int>(text.size()) < lines * 40) {
        text += block;
    }
    return text;
}

double secondsToParse(const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    const Script script = parseScript(text);
    EXPECT_EQ(firstSyntaxError(script), nullptr);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(Cost, ALongLineTakesTimeInProportionToItsLength) {
    const double small = secondsToParse(numbersLine(20000));
    const double large = secondsToParse(numbersLine(200000));
    // Ten times the text; a cost that grows with the square of the line would take 100 times.
    EXPECT_LT(large, 30 * small + 0.05) << small << " s and " << large << " s";
}

TEST(Cost, AParsedScriptHoldsLessThanTenTimesItsSize) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "counted with the C library's allocator statistics, which only glibc keeps here";
#else
    for (const std::string& text : {benchScript(20000), numbersLine(100000)}) {
        const std::size_t before = mallinfo2().uordblks;
        const Script script = parseScript(text);
        const std::size_t held = mallinfo2().uordblks - before;
        EXPECT_LT(held, 10 * text.size()) << text.size() << " bytes of script hold " << held;
        EXPECT_EQ(firstSyntaxError(script), nullptr);
    }
#endif
}

}  // namespace
}  // namespace mexrun::testing
