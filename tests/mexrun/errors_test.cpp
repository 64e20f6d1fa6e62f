// Errors: what each shows, that the first one ends a script, that --keep-going runs on, and
// that no malformed script brings the runner down.

#include <gtest/gtest.h>

#include <string>

#include "ScriptRunner.hpp"

namespace mexrun::testing {
namespace {

class ErrorTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ErrorTest, ShowsTheErrorAndFails) {
    const ScriptCase& c = GetParam();
    const Transcript result = runMerged(c.script);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, c.transcript) << c.script;
}

const ScriptCase kRunErrorCases[] = {
    {"unknown_variable", "y = nothing", "Unrecognized function or variable 'nothing'.\n"},
    {"unknown_function", "nothing(1)", "Unrecognized function or variable 'nothing'.\n"},
    {"unknown_argument", "disp(nothing)", "Unrecognized function or variable 'nothing'.\n"},
    {"indexing_a_variable", "x = 1;\nx(1)", "Indexing into variables is not supported by mexrun.\n"},
    {"outputs_from_a_value", "[a, b] = 5",
     "Insufficient number of outputs from right hand side of equal sign to satisfy assignment.\n"},
    {"outputs_of_a_builtin", "[a, b] = class(1)", "Error using class\nToo many output arguments.\n"},
    {"value_of_disp", "x = disp(1)", "Error using disp\nToo many output arguments.\n"},
    {"too_few_arguments", "int32()", "Error using int32\nNot enough input arguments.\n"},
    {"too_many_arguments", "int32(1, 2)", "Error using int32\nToo many input arguments.\n"},
    {"integer_from_string", "int32(\"5\")", "Error using int32\nConversion to int32 from string is not possible.\n"},
    {"logical_of_nan", "logical(NaN)", "Error using logical\nNaN's cannot be converted to logicals.\n"},
    {"logical_of_char", "logical('a')", "Error using logical\nConversion to logical from char is not possible.\n"},
    {"complex_of_two_classes", "complex(int8(1), int16(2))",
     "Error using complex\nInputs A and B must be of the same class unless one of them is double.\n"},
    {"complex_of_char", "complex('a')", "Error using complex\nInput A must be numeric and real.\n"},
    {"zeros_of_logical", "zeros(2, 'logical')", "Error using zeros\nClass name 'logical' is not a numeric class.\n"},
    {"zeros_of_fraction", "zeros(1.5)", "Error using zeros\nSize inputs must be integers.\n"},
    {"zeros_too_large", "zeros(1e6, 1e6)",
     "Error using zeros\nRequested 1000000×1000000 array exceeds the maximum array size of mexrun "
     "(16777216 elements).\n"},
    {"rows_of_different_heights", "[[1; 2] 3]",
     "Error using horzcat\nDimensions of arrays being concatenated are not consistent.\n"},
    {"rows_of_different_widths", "[1 2; 3]",
     "Error using vertcat\nDimensions of arrays being concatenated are not consistent.\n"},
    {"cell_rows_of_different_widths", "{1, 2; 3}",
     "Error using vertcat\nDimensions of arrays being concatenated are not consistent.\n"},
    {"minus_of_string", "-\"a\"", "Undefined unary operator '-' for input arguments of type 'string'.\n"},
    {"sparse_of_integers", "sparse(int32(1))",
     "Error using sparse\nUndefined function 'sparse' for input arguments of type 'int32'.\n"},
    {"format_long", "format long", "Error using format\nmexrun shows values in format short compact only.\n"},
    {"char_of_missing", "char(missing)", "Error using char\nUnable to convert a missing string to char.\n"},
    {"first_error_ends_the_script", "a = 1\nb = nothing\nc = 3",
     "a =\n     1\nUnrecognized function or variable 'nothing'.\n"},
    {"failed_assignment_changes_nothing", "x = 1;\nx = nothing;\n", "Unrecognized function or variable 'nothing'.\n"},
};

// A syntax error anywhere runs nothing, as MATLAB runs no script that does not parse.
const ScriptCase kSyntaxErrorCases[] = {
    {"unbalanced_parenthesis", "a = 1\nb = (1",
     "Error: File: t.m Line: 2 Column: 5\nUnbalanced or unexpected parenthesis or bracket.\n"},
    {"open_bracket", "x = [1, 2", "Error: File: t.m Line: 1 Column: 5\nUnbalanced or unexpected parenthesis or bracket.\n"},
    {"stray_closing", "x = 1)", "Error: File: t.m Line: 1 Column: 6\nUnbalanced or unexpected parenthesis or bracket.\n"},
    {"binary_operator", "x = 1 + 2", "Error: File: t.m Line: 1 Column: 7\nThe '+' operator is not supported by mexrun.\n"},
    {"colon", "x = 1:3", "Error: File: t.m Line: 1 Column: 6\nThe ':' operator is not supported by mexrun.\n"},
    {"transpose", "x = [1 2]'", "Error: File: t.m Line: 1 Column: 10\nThe transpose operator is not supported by mexrun.\n"},
    {"keyword", "x = 1;\nif x", "Error: File: t.m Line: 2 Column: 1\nThe 'if' keyword is not supported by mexrun.\n"},
    {"unterminated_string", "x = \"abc", "Error: File: t.m Line: 1 Column: 5\nString is not terminated properly.\n"},
    {"unterminated_char", "x = 'abc", "Error: File: t.m Line: 1 Column: 5\nCharacter vector is not terminated properly.\n"},
    {"invalid_character", "x = 3$",
     "Error: File: t.m Line: 1 Column: 6\nInvalid text character. Check for unsupported symbol, invisible "
     "character, or pasting of non-ASCII characters.\n"},
    {"number_before_name", "x = 2x",
     "Error: File: t.m Line: 1 Column: 6\nInvalid expression. Check for missing multiplication operator, "
     "missing or unbalanced delimiters, or other syntax error.\n"},
    {"indexed_assignment", "x(1) = 2", "Error: File: t.m Line: 1 Column: 6\nIndexed assignment is not supported by mexrun.\n"},
    {"value_as_target", "5 = x",
     "Error: File: t.m Line: 1 Column: 3\nThe expression to the left of the equals sign is not a valid target "
     "for an assignment.\n"},
    {"variable_is_no_command", "x = 3;\nx -1", "Error: File: t.m Line: 2 Column: 3\nThe '-' operator is not supported by mexrun.\n"},
    {"column_counts_characters", "s = \"é\" + 1", "Error: File: t.m Line: 1 Column: 9\nThe '+' operator is not supported by mexrun.\n"},
    {"incomplete", "x =", "Error: File: t.m Line: 1 Column: 4\nExpression or statement is incomplete.\n"},
    {"two_commas", "[1,,2]", "Error: File: t.m Line: 1 Column: 4\nInvalid expression. Check for missing or extra characters.\n"},
    {"invalid_utf8", "x = \"\xff\"", "Error: File: t.m Line: 1 Column: 5\nText is not valid UTF-8.\n"},
    {"name_with_accent", "é = 1",
     "Error: File: t.m Line: 1 Column: 1\nInvalid text character. Check for unsupported symbol, invisible "
     "character, or pasting of non-ASCII characters.\n"},
};

INSTANTIATE_TEST_SUITE_P(Run, ErrorTest, ::testing::ValuesIn(kRunErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Syntax, ErrorTest, ::testing::ValuesIn(kSyntaxErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeepGoing, RunsEveryStatementAndShowsEachError) {
    const Transcript result = runMerged("a = 1\nb = nothing\nc = (\nd = 4", true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text,
              "a =\n     1\nUnrecognized function or variable 'nothing'.\n"
              "Error: File: t.m Line: 3 Column: 6\nExpression or statement is incomplete.\n"
              "d =\n     4\n");
}

TEST(KeepGoing, SucceedsWhenNothingFails) {
    const Transcript result = runMerged("a = 1;\nb = 2;", true);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "");
}

TEST(Streams, ErrorsGoToStandardErrorAndResultsToStandardOutput) {
    const SplitTranscript result = runSplit("a = 1\nnothing\nb = int32()\nc = 2", true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.out, "a =\n     1\nc =\n     2\n");
    EXPECT_EQ(result.err,
              "Unrecognized function or variable 'nothing'.\nError using int32\nNot enough input arguments.\n");
}

TEST(Robustness, DeepNestingIsASyntaxErrorNotACrash) {
    for (const std::string open : {"(", "[", "{", "-", "disp("}) {
        std::string script = "x = ";
        for (int i = 0; i < 100000; ++i) {
            script += open;
        }
        const Transcript result = runMerged(script);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.text.find("nest deeper than mexrun supports (200 levels)"), std::string::npos)
            << open << ": " << result.text.substr(0, 200);
    }
}

TEST(Robustness, NestingWithinTheLimitRuns) {
    std::string script = "x = ";
    for (int i = 0; i < 150; ++i) {
        script += "[";
    }
    script += "-1";
    for (int i = 0; i < 150; ++i) {
        script += "]";
    }
    const Transcript result = runMerged(script);
    EXPECT_TRUE(result.ok) << result.text;
    EXPECT_EQ(result.text, "x =\n    -1\n");
}

TEST(Robustness, EveryPrefixOfAScriptEndsWithAnOutcome) {
    // Cutting a script anywhere leaves text of every kind unfinished: each cut must still
    // give a transcript, in both modes.
    const std::string script =
        "a = [1, -2; 3 4] % c\n[r, ~] = size(a);\ns = [\"x\" 'y''z' ...\n 1.5e3];\n"
        "c = {int8(1), {}, 2i}\n%{\nskipped\n%}\ndisp hello\nb = class(s)";
    for (std::size_t cut = 0; cut <= script.size(); ++cut) {
        const std::string prefix = script.substr(0, cut);
        const Transcript strict = runMerged(prefix);
        const Transcript keepGoing = runMerged(prefix, true);
        if (strict.ok) {
            EXPECT_TRUE(keepGoing.ok) << prefix;
            EXPECT_EQ(strict.text, keepGoing.text) << prefix;
        }
    }
}

TEST(Robustness, ArbitraryBytesGiveASyntaxError) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
    }
    const Transcript result = runMerged(bytes, true);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.text.find("Error: File: t.m Line: 1 Column: "), std::string::npos) << result.text;
}

}  // namespace
}  // namespace mexrun::testing
