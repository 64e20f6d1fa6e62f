// Operators, ranges and reductions computed straight into the result's elements: the answers
// of every class rule the direct path takes (expansion, saturation, class of the result, a
// result that turns complex), and what they hold while they run: a result of n doubles costs
// its own 8n bytes, no intermediate copies of the elements in a wider form.

#include <gtest/gtest.h>
#if defined(__unix__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <sstream>
#include <string>

#include "ScriptCases.hpp"
#include "mexrun/interp/Interpreter.hpp"
#include "mexrun/session/Session.hpp"
#include "mexrun/syntax/Parser.hpp"

namespace mexrun::testing {
namespace {

class OperatorAnswers : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(OperatorAnswers, MatchMatlab) {
    const ScriptCase& c = GetParam();
    const Transcript result = runMerged(c.script);
    EXPECT_EQ(result.text, c.transcript) << c.script;
}

const ScriptCase kAnswers[] = {
    {"row_plus_column_expands", "disp(mat2str([1 2 3] + [10; 20]))", "[11 12 13;21 22 23]\n"},
    {"scalar_on_either_side", "disp(mat2str(2 - [1 2])), disp(mat2str([1 2] - 2))", "[1 0]\n[-1 0]\n"},
    {"expansion_in_three_dimensions", "x = ones(2, 3, 2) + [1; 2]; disp(size(x)), disp(x(:, 3, 2)')",
     "     2     3     2\n     2     3\n"},
    {"integer_class_saturates_and_rounds",
     "b = int8([100 -100]) + 100; disp(mat2str(b)), c = int8(5) * 2.6; disp(class(c)), disp(c), d = uint8(3) - 5; disp(d)",
     "[127 0]\nint8\n   13\n   0\n"},
    {"integer_and_double_vectors", "disp(mat2str(int32([1 2 3]) .* [2 3 4])), disp(class(int32(1) .* [2 3]))",
     "[2 6 12]\nint32\n"},
    {"single_wins_over_double", "h = single([1 2]) ./ [4 8]; disp(class(h)), disp(mat2str(h))",
     "single\n[0.25 0.25]\n"},
    {"comparisons_and_logic_are_logical",
     "k = [1 NaN 3] == [1 NaN 4]; disp(class(k)), disp(mat2str(k)), disp(mat2str([1 0 2] & [1 1 0])), "
     "disp(mat2str([1 2 3] < int8(2)))",
     "logical\n[true false false]\n[true false false]\n[true false false]\n"},
    {"char_and_logical_compute_as_double", "disp(mat2str('ab' + 1)), disp(mat2str(true(1, 2) - 2))",
     "[98 99]\n[-1 -1]\n"},
    {"negative_base_fractional_power_turns_complex",
     "g = [-4 4] .^ 0.5; disp(isreal(g)), disp(mat2str(imag(g))), disp(mat2str(real([1 2] .^ 0.5), 4))",
     "   0\n[2 0]\n[1 1.414]\n"},
    {"division_by_zero_and_overflow", "disp(mat2str([1 -1 0] ./ 0)), disp(mat2str(1e300 * [1e10 1]))",
     "[Inf -Inf NaN]\n[Inf 1e+300]\n"},
    {"left_division", "disp(mat2str(2 .\\ [4 6]))", "[2 3]\n"},
    {"complex_operand_takes_the_complex_path", "z = [1+1i 2] + [1 2]; disp(mat2str(real(z))), disp(mat2str(imag(z)))",
     "[2 4]\n[1 0]\n"},
    {"empty_operands", "disp(size([] + 1)), disp(size(zeros(0, 3) + ones(1, 3)))", "     0     0\n     0     3\n"},
    {"negation_in_the_class",
     "disp(mat2str(-int8([-128 5]))), disp(mat2str(-uint8([5 0]))), disp(mat2str(-'ab')), "
     "disp(class(-true))",
     "[127 -5]\n[0 0]\n[-97 -98]\ndouble\n"},
    {"not_gives_logical", "disp(mat2str(~[0 3 -1])), disp(mat2str(~int8([0 1])))",
     "[true false false]\n[true false]\n"},
    {"ranges_in_their_class",
     "t = int16(1):int16(4); disp(class(t)), disp(mat2str(t)), u = single(0):0.5:1; disp(class(u)), "
     "disp(mat2str(5:-2:0)), disp(size(1:0)), disp(mat2str(int8(120):int8(2):int8(127)))",
     "int16\n[1 2 3 4]\nsingle\n[5 3 1]\n     1     0\n[120 122 124 126]\n"},
    {"transpose_of_every_class",
     "disp(mat2str([1 2; 3 4]')), disp(size(zeros(2, 0)')), w = [\"a\" \"bb\"; \"c\" \"d\"]'; disp(w(1, 2)), "
     "x = {1, 'a'; 2, 'b'}'; disp(x{1, 2}), c = ['ab'; 'cd']'; disp(c(:)')",
     "[1 3;2 4]\n     0     2\nc\n     2\nabcd\n"},
    {"conjugate_transpose_saturates_integers",
     "y = int8([1+2i, -3-128i])'; disp(mat2str(imag(y))), z = int8([1+2i, -3-128i]).'; disp(mat2str(imag(z)))",
     "[-2;127]\n[2;-128]\n"},
    {"reductions_of_double_vectors",
     "disp(sum([1 2 3])), disp(prod([1; 2; 3])), disp(mean([1 2 6])), disp(any([0 0 1])), disp(all([1 NaN])), "
     "disp(class(any([0 1])))",
     "     6\n     6\n     3\n   1\n   1\nlogical\n"},
};
INSTANTIATE_TEST_SUITE_P(Elementwise, OperatorAnswers, ::testing::ValuesIn(kAnswers), caseName);

class OperatorRefusals : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(OperatorRefusals, FailAsMatlabFails) { expectRefusal(GetParam()); }

const ScriptCase kRefusals[] = {
    {"nan_has_no_truth_value", "[1 NaN] & 1", "NaN's cannot be converted to logicals.\n"},
    {"not_of_nan", "~[1 NaN]", "NaN's cannot be converted to logicals.\n"},
    {"two_integer_classes", "int8(1) + int16([1 2])",
     "Integers can only be combined with integers of the same class, or scalar doubles.\n"},
    {"incompatible_sizes", "[1 2] + [1 2 3]", "Arrays have incompatible sizes for this operation.\n"},
};
INSTANTIATE_TEST_SUITE_P(Elementwise, OperatorRefusals, ::testing::ValuesIn(kRefusals), caseName);

#if defined(__unix__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

// How far the peak resident size grows while script runs, in bytes, or -1 when it fails: run in
// a forked child, whose peak starts at the size it inherits.
long peakGrowth(const std::string& script) {
    int channel[2];
    if (pipe(channel) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        std::ostringstream out;
        std::ostringstream err;
        Interpreter interpreter(FunctionPath(), out, err);
        const bool ok = runOnRunStack(interpreter, parseScript(script), "", false);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const long growth = ok ? (after.ru_maxrss - before.ru_maxrss) * 1024L : -1;
        const bool sent = write(channel[1], &growth, sizeof growth) == sizeof growth;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    long growth = -1;
    if (child < 0 || read(channel[0], &growth, sizeof growth) != sizeof growth) {
        growth = -1;
    }
    close(channel[0]);
    int status = 0;
    if (child > 0) {
        waitpid(child, &status, 0);
    }
    return growth;
}

struct MemoryCase {
    const char* name;
    const char* script;  // 4e6-element vectors
    double vectors;      // how many 32 MB vectors it holds at most at once
};

const MemoryCase kMemory[] = {
    {"plus_scalar", "x = zeros(1, 4e6); y = x + 1;", 2},
    {"times_vector", "x = ones(1, 4e6); y = x .* x;", 2},
    {"comparison", "x = zeros(1, 4e6); y = x > 0;", 1.125},
    {"range", "u = 1:4e6;", 1},
    {"negation", "x = zeros(1, 4e6); y = -x;", 2},
    {"transpose", "x = zeros(1, 4e6); y = x';", 2},
    {"sum", "x = ones(1, 4e6); s = sum(x);", 1},
};

TEST(OperatorMemory, ResultsCostTheirOwnElementsOnly) {
    constexpr double kVector = 32e6;
    constexpr double kSlack = 8e6;  // the interpreter's own allocations and the allocator's rounding
    for (const MemoryCase& c : kMemory) {
        const long growth = peakGrowth(c.script);
        ASSERT_GE(growth, 0) << c.script;
        EXPECT_LE(static_cast<double>(growth), c.vectors * kVector + kSlack) << c.name << ": " << c.script;
    }
}

#endif

}  // namespace
}  // namespace mexrun::testing
