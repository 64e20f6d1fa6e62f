// What a script costs to read: the lexer and parser take time in proportion to the text (also
// on one very long line), and a parsed script holds less than ten times its size. What a loop
// costs to run: indexed writes and reads and growth by one element take constant time each.

#include <gtest/gtest.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <ctime>
#include <limits>
#include <sstream>
#include <string>

#include "mexrun/interp/Interpreter.hpp"
#include "mexrun/session/Session.hpp"
#include "mexrun/syntax/Parser.hpp"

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

// Processor time of this thread: the time it waits for a processor on a busy machine does not
// count.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Processor time of one parse of text: parses repeated until they add up to a tenth of a second,
// so that a clock that counts in ticks of 10 or 16 ms (Windows) still measures it.
double secondsPerParse(const std::string& text) {
    int parses = 0;
    const double start = threadSeconds();
    double spent = 0;
    do {
        const Script script = parseScript(text);
        EXPECT_EQ(firstSyntaxError(script), nullptr);
        ++parses;
        spent = threadSeconds() - start;
    } while (spent < 0.1);
    return spent / parses;
}

TEST(Cost, ALongLineTakesTimeInProportionToItsLength) {
    const std::string shortLine = numbersLine(10000);
    const std::string longLine = numbersLine(100000);
    // Ten times the text: about ten times the time; a cost that grows with the square of the
    // line takes a hundred times. The two lengths in turn, each counted at its least, for up to
    // three rounds while the ratio is over the limit but under twice it: a round slowed by a
    // neighbour that fills the caches is measured again, a ratio twice the limit is no
    // neighbour's doing.
    constexpr double kLimit = 30;
    double small = std::numeric_limits<double>::max();
    double large = std::numeric_limits<double>::max();
    for (int round = 0; round < 3; ++round) {
        small = std::min(small, secondsPerParse(shortLine));
        large = std::min(large, secondsPerParse(longLine));
        if (large / small < kLimit || large / small > 2 * kLimit) {
            break;
        }
    }
    EXPECT_LT(large / small, kLimit) << small << " s and " << large << " s of processor time";
}

// Processor time of the whole process: a run has a thread of its own.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Replaces each N in pattern with count.
std::string withCount(const std::string& pattern, int count) {
    std::string text;
    for (const char c : pattern) {
        text += c == 'N' ? std::to_string(count) : std::string(1, c);
    }
    return text;
}

// Processor time of one run of script, which shows what it made: it must show expected.
double secondsToRun(const std::string& script, const std::string& expected) {
    std::ostringstream out;
    std::ostringstream err;
    Interpreter interpreter(FunctionPath(), out, err);
    const Script parsed = parseScript(script);
    const double start = processSeconds();
    EXPECT_TRUE(runOnRunStack(interpreter, parsed, "", false)) << err.str();
    const double spent = processSeconds() - start;
    EXPECT_EQ(out.str(), expected) << script;
    return spent;
}

// Processor time per run of script, over as many runs as take kShortest in all: the process
// clock steps by as much as 16 ms on some systems (Windows), longer than a short loop takes.
double secondsPerRun(const std::string& script, const std::string& expected) {
    constexpr double kShortest = 0.05;
    constexpr int kMostRuns = 2000;
    double total = 0;
    int runs = 0;
    do {
        total += secondsToRun(script, expected);
        ++runs;
    } while (total < kShortest && runs < kMostRuns);
    return total / runs;
}

struct LoopCase {
    const char* name;
    const char* script;    // N stands for the number of turns
    const char* expected;  // what it shows, N again the number of turns
};

const LoopCase kLoops[] = {
    {"indexed_write", "v = zeros(1, N); for i = 1:N, v(i) = i; end, fprintf('%d %d\\n', numel(v), v(end))",
     "N N\n"},
    {"indexed_read", "v = 1:N; s = 0; for i = 1:N, s = s + v(i); end, fprintf('%d\\n', s == N*(N+1)/2)", "1\n"},
    {"growth", "v = []; for i = 1:N, v(end+1) = i; end, fprintf('%d %d %d\\n', size(v), v(end))", "1 N N\n"},
    {"column_growth", "v = zeros(2, 1); for i = 1:N, v(end+1) = i; end, fprintf('%d %d\\n', size(v) - [2 0])", "N 1\n"},
    {"cell_write", "c = {0}; for i = 1:N, c{i} = i; end, fprintf('%d %d\\n', numel(c), c{end})", "N N\n"},
    {"char_growth", "s = ''; for i = 1:N, s(end+1) = 'a'; end, fprintf('%d %s\\n', numel(s), class(s))",
     "N char\n"},
    {"field_write", "s.v = zeros(1, N); for i = 1:N, s.v(i) = i; end, fprintf('%d %d\\n', numel(s.v), s.v(end))",
     "N N\n"},
    {"field_growth", "s.a.v = []; for i = 1:N, s.a.v(end+1) = i; end, fprintf('%d %d\\n', numel(s.a.v), s.a.v(N))",
     "N N\n"},
    {"char_append", "s = 'x'; for i = 1:N, s = [s 'ab']; end, fprintf('%d %s\\n', numel(s), s(end-1:end))",
     "M ab\n"},
};

TEST(Cost, LoopTurnsTakeConstantTimeEach) {
    // Ten times the turns: about ten times the time, where a copy of the array per turn takes a
    // hundred times. Measured as the long-line test measures.
    constexpr double kLimit = 30;
    for (const LoopCase& loop : kLoops) {
        const auto expected = [&](int n) {
            std::string text = withCount(loop.expected, n);
            const std::size_t m = text.find('M');
            return m == std::string::npos ? text : text.replace(m, 1, std::to_string(2 * n + 1));
        };
        double small = std::numeric_limits<double>::max();
        double large = std::numeric_limits<double>::max();
        for (int round = 0; round < 3; ++round) {
            small = std::min(small, secondsPerRun(withCount(loop.script, 4000), expected(4000)));
            large = std::min(large, secondsPerRun(withCount(loop.script, 40000), expected(40000)));
            if (large / small < kLimit || large / small > 2 * kLimit) {
                break;
            }
        }
        EXPECT_LT(large / small, kLimit) << loop.name << ": " << small << " s and " << large << " s";
    }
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
