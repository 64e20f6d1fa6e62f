// Errors: what each shows, that the first one ends a script, that --keep-going runs on, and
// that no malformed script brings the runner down.

#include <gtest/gtest.h>

#include <string>

#include "ScriptCases.hpp"

namespace mexrun::testing {
namespace {

class ErrorTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ErrorTest, ShowsTheErrorAndFails) { expectRefusal(GetParam()); }

const ScriptCase kRunErrorCases[] = {
    {"unknown_variable", "y = nothing", "Unrecognized function or variable 'nothing'.\n"},
    {"unknown_function", "nothing(1)", "Unrecognized function or variable 'nothing'.\n"},
    {"unknown_argument", "disp(nothing)", "Unrecognized function or variable 'nothing'.\n"},
    {"index_past_the_end", "x = [1 2];\nx(3)",
     "Index exceeds the number of array elements. Index must not exceed 2.\n"},
    {"index_of_a_row_past_the_end", "x = [1 2; 3 4];\nx(1, 3)",
     "Index in position 2 exceeds array bounds. Index must not exceed 2.\n"},
    {"index_not_positive", "x = [1 2];\nx(0)", "Array indices must be positive integers or logical values.\n"},
    {"index_fraction", "x = [1 2];\nx(1.5)", "Array indices must be positive integers or logical values.\n"},
    {"ambiguous_growth", "x = [1 2; 3 4];\nx(7) = 1", "Attempt to grow array along ambiguous dimension.\n"},
    {"assignment_of_wrong_size", "x = [1 2 3];\nx(1:2) = [4 5 6]",
     "Unable to perform assignment because the left and right sides have a different number of elements.\n"},
    {"integers_of_two_classes", "int8(1) + int16(1)",
     "Integers can only be combined with integers of the same class, or scalar doubles.\n"},
    {"incompatible_sizes", "[1 2 3] + [1 2]", "Arrays have incompatible sizes for this operation.\n"},
    {"matrix_product_of_mismatched", "[1 2] * [3 4]",
     "Incorrect dimensions for matrix multiplication. Check that the number of columns in the first matrix "
     "matches the number of rows in the second matrix. To operate on each element of the matrix individually, "
     "use TIMES (.*) for elementwise multiplication.\n"},
    {"string_minus", "\"a\" - 1", "Operator '-' is not supported for operands of type 'string'.\n"},
    {"cell_plus", "{1} + 1", "Operator '+' is not supported for operands of type 'cell'.\n"},
    {"condition_of_nan", "if NaN, end", "NaN's cannot be converted to logicals.\n"},
    {"short_circuit_of_array", "[1 2] && true",
     "Operands to the && operator must be convertible to logical scalar values. Use the ANY or ALL functions "
     "to reduce operands to logical scalar values.\n"},
    {"brace_index_of_array", "x = [1 2];\nx{1}", "Brace indexing is not supported for variables of this type.\n"},
    {"field_of_a_number", "x = 1;\nx.a", "Dot indexing is not supported for variables of this type.\n"},
    {"error_message", "error('Value %d too high', 7)", "Value 7 too high\n"},
    {"error_with_identifier", "error('bench:code', 'Code %d', 1009)", "Code 1009\n"},
    {"error_of_one_argument_keeps_percent", "error('100%% sure')", "100%% sure\n"},
    {"assert_with_message", "assert(1 == 2, 'Expected %d', 1)", "Error using assert\nExpected 1\n"},
    {"assert_plain", "assert(false)", "Error using assert\nAssertion failed.\n"},
    {"rethrow_keeps_the_message", "try, error('a:b', 'inner'), catch ME, rethrow(ME), end", "inner\n"},
    {"matlab_function_mexrun_lacks", "plot(1, 2)", "The MATLAB function 'plot' is not supported by mexrun.\n"},
    {"fprintf_to_unknown_file", "fprintf(3, 'x')",
     "Error using fprintf\nInvalid file identifier. Use fopen to generate a valid file identifier.\n"},
    {"outputs_from_a_value", "[a, b] = 5",
     "Insufficient number of outputs from right hand side of equal sign to satisfy assignment.\n"},
    {"outputs_of_a_builtin", "[a, b] = class(1)", "Error using class\nToo many output arguments.\n"},
    {"value_of_disp", "x = disp(1)", "Error using disp\nToo many output arguments.\n"},
    {"value_of_error", "x = error('boom')", "Error using error\nToo many output arguments.\n"},
    {"error_inside_an_expression", "disp(error('boom'))", "Error using error\nToo many output arguments.\n"},
    {"value_of_clear", "x = clear", "Error using clear\nToo many output arguments.\n"},
    {"value_of_exit", "x = exit(3)", "Error using exit\nToo many output arguments.\n"},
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
    {"format_unsupported", "format shortG",
     "Error using format\nformat shortG is not supported by mexrun (short, long, compact and loose are).\n"},
    {"char_of_missing", "char(missing)", "Error using char\nUnable to convert a missing string to char.\n"},
    {"first_error_ends_the_script", "a = 1\nb = nothing\nc = 3",
     "a =\n     1\nUnrecognized function or variable 'nothing'.\n"},
    {"failed_assignment_changes_nothing", "x = 1;\nx = nothing;\n", "Unrecognized function or variable 'nothing'.\n"},
};

TEST(Functions, ABodyNeverRunsAsTopLevelCode) {
    // Script code before, between and after local functions runs; their bodies do not, with
    // --keep-going or without.
    const std::string script = "disp a\nfunction f\ndisp b\nend\ndisp c\nfunction g\ndisp d\nend\n";
    for (const bool keepGoing : {false, true}) {
        const Transcript result = runMerged(script, keepGoing, "t.m");
        EXPECT_TRUE(result.ok) << result.text;
        EXPECT_EQ(result.text, "a\nc\n");
    }
    // A function file runs its first function.
    const Transcript file = runMerged("function f\ndisp(2)\n", true, "t.m");
    EXPECT_TRUE(file.ok) << file.text;
    EXPECT_EQ(file.text, "     2\n");
}

// A syntax error anywhere runs nothing, as MATLAB runs no script that does not parse.
const ScriptCase kSyntaxErrorCases[] = {
    {"unbalanced_parenthesis", "a = 1\nb = (1",
     "Error: File: t.m Line: 2 Column: 5\nUnbalanced or unexpected parenthesis or bracket.\n"},
    {"open_bracket", "x = [1, 2",
     "Error: File: t.m Line: 1 Column: 5\nUnbalanced or unexpected parenthesis or bracket.\n"},
    {"stray_closing", "x = 1)",
     "Error: File: t.m Line: 1 Column: 6\nUnbalanced or unexpected parenthesis or bracket.\n"},
    {"function_inside_a_block", "if true\nfunction f\nend\nend",
     "Error: File: t.m Line: 2 Column: 1\nFunction definitions are not supported in this context. Functions can "
     "only be created as local or nested functions in code files.\n"},
    {"local_function_without_end", "x = 1\nfunction f\ny = 2",
     "Error: File: t.m Line: 2 Column: 1\nAll functions in a script must be closed with an 'end'.\n"},
    {"nested_function_in_a_script", "x = 1\nfunction f\nfunction g\nend\nend",
     "Error: File: t.m Line: 3 Column: 1\nNested functions are not supported by mexrun.\n"},
    {"nested_function_in_a_function_file", "function f\nend\nfunction g\nfunction h\nend\nend",
     "Error: File: t.m Line: 4 Column: 1\nNested functions are not supported by mexrun.\n"},
    {"ends_on_some_functions_only", "function f\nx = 1;\nfunction g\ny = 2;\nend",
     "Error: File: t.m Line: 3 Column: 1\nThe function \"g\" is closed with an 'end', but at least one other "
     "function definition is not. To avoid confusion when using nested functions, it is illegal to use both "
     "conventions in the same file.\n"},
    {"end_missing_on_a_later_function", "function f\nend\nfunction g\ny = 2;",
     "Error: File: t.m Line: 3 Column: 1\nThe function \"f\" is closed with an 'end', but at least one other "
     "function definition is not. To avoid confusion when using nested functions, it is illegal to use both "
     "conventions in the same file.\n"},
    {"code_after_the_last_function_of_a_function_file", "function f\nend\nx = 1",
     "Error: File: t.m Line: 3 Column: 1\nThis statement is not inside any function.\n (It follows the END that "
     "terminates the definition of the function \"f\".)\n"},
    {"function_line_with_code_after_it", "function f(x) y\nend",
     "Error: File: t.m Line: 1 Column: 15\nInvalid expression. Check for missing or extra characters.\n"},
    {"output_that_is_no_name", "function [a, 1] = f\nend",
     "Error: File: t.m Line: 1 Column: 14\nInvalid expression. Check for missing or extra characters.\n"},
    {"anonymous_parameters_without_comma", "f = @(x y) x",
     "Error: File: t.m Line: 1 Column: 9\nInvalid expression. Check for missing or extra characters.\n"},
    {"handle_of_nothing", "f = @", "Error: File: t.m Line: 1 Column: 6\nExpression or statement is incomplete.\n"},
    {"literal_too_large_for_its_class", "x = 0x1FFs8",
     "Error: File: t.m Line: 1 Column: 5\nThe value of 0x1FFs8 does not fit in the int8 class.\n"},
    {"literal_past_64_bits", "x = 0x1FFFFFFFFFFFFFFFF",
     "Error: File: t.m Line: 1 Column: 5\nThe value of 0x1FFFFFFFFFFFFFFFF does not fit in 64 bits.\n"},
    {"binary_literal_with_another_digit", "x = 0b102",
     "Error: File: t.m Line: 1 Column: 9\nInvalid expression. Check for missing multiplication operator, "
     "missing or unbalanced delimiters, or other syntax error.\n"},
    {"literal_with_an_unknown_suffix", "x = 0x1Fu7",
     "Error: File: t.m Line: 1 Column: 9\nInvalid expression. Check for missing multiplication operator, "
     "missing or unbalanced delimiters, or other syntax error.\n"},
    {"missing_end", "x = 1;\nfor k = 1:3\ndisp(k)",
     "Error: File: t.m Line: 2 Column: 1\nAt least one END is missing. The statement beginning here does not have a "
     "matching end.\n"},
    {"stray_end", "x = 1;\nend", "Error: File: t.m Line: 2 Column: 1\nIllegal use of reserved keyword \"end\".\n"},
    {"unsupported_keyword", "global g",
     "Error: File: t.m Line: 1 Column: 1\nThe 'global' keyword is not supported by mexrun.\n"},
    {"unterminated_string", "x = \"abc", "Error: File: t.m Line: 1 Column: 5\nString is not terminated properly.\n"},
    {"unterminated_char", "x = 'abc",
     "Error: File: t.m Line: 1 Column: 5\nCharacter vector is not terminated properly.\n"},
    {"invalid_character", "x = 3$",
     "Error: File: t.m Line: 1 Column: 6\nInvalid text character. Check for unsupported symbol, invisible "
     "character, or pasting of non-ASCII characters.\n"},
    {"number_before_name", "x = 2x",
     "Error: File: t.m Line: 1 Column: 6\nInvalid expression. Check for missing multiplication operator, "
     "missing or unbalanced delimiters, or other syntax error.\n"},
    {"call_as_target", "f(1) + 1 = 2",
     "Error: File: t.m Line: 1 Column: 10\nThe expression to the left of the equals sign is not a valid target for an "
     "assignment.\n"},
    {"value_as_target", "5 = x",
     "Error: File: t.m Line: 1 Column: 3\nThe expression to the left of the equals sign is not a valid target "
     "for an assignment.\n"},

    {"column_counts_characters", "s = \"é\" $",
     "Error: File: t.m Line: 1 Column: 9\nInvalid text character. Check for unsupported symbol, invisible "
     "character, or pasting of non-ASCII characters.\n"},
    {"incomplete", "x =", "Error: File: t.m Line: 1 Column: 4\nExpression or statement is incomplete.\n"},
    {"two_commas", "[1,,2]",
     "Error: File: t.m Line: 1 Column: 4\nInvalid expression. Check for missing or extra characters.\n"},
    {"invalid_utf8", "x = \"\xff\"", "Error: File: t.m Line: 1 Column: 5\nText is not valid UTF-8.\n"},
    {"name_with_accent", "é = 1",
     "Error: File: t.m Line: 1 Column: 1\nInvalid text character. Check for unsupported symbol, invisible "
     "character, or pasting of non-ASCII characters.\n"},
};

INSTANTIATE_TEST_SUITE_P(Run, ErrorTest, ::testing::ValuesIn(kRunErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The counts of a builtin's table entry, checked before it runs; error's own message shows
// without an "Error using" line, the count errors of error itself with one.
const ScriptCase kCountErrorCases[] = {
    {"too_many_inputs", "numel(1, 2)", "Error using numel\nToo many input arguments.\n"},
    {"not_enough_inputs", "disp()", "Error using disp\nNot enough input arguments.\n"},
    {"output_of_what_returns_nothing", "x = disp(1)", "Error using disp\nToo many output arguments.\n"},
    {"too_many_outputs", "[a, b] = numel(1)", "Error using numel\nToo many output arguments.\n"},
    {"error_shows_its_message_alone", "error('boom %d', 3)", "boom 3\n"},
    {"error_with_an_output", "x = error('boom')", "Error using error\nToo many output arguments.\n"},
    {"identifier_of_a_count_error", "try, strrep('a', 'b'), catch e, disp(e.identifier), end\nnumel()",
     "MATLAB:minrhs\nError using numel\nNot enough input arguments.\n"},
};
INSTANTIATE_TEST_SUITE_P(Counts, ErrorTest, ::testing::ValuesIn(kCountErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });
class SyntaxErrorTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(SyntaxErrorTest, ShowsTheErrorAndRunsNothing) {
    const ScriptCase& c = GetParam();
    const Transcript result = runMerged(c.script, false, "t.m");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, c.transcript) << c.script;
}

INSTANTIATE_TEST_SUITE_P(Syntax, SyntaxErrorTest, ::testing::ValuesIn(kSyntaxErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeepGoing, RunsEveryStatementAndShowsEachError) {
    const Transcript result = runMerged("a = 1\nb = nothing\nc = (\nd = 4", true, "t.m");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text,
              "a =\n     1\nUnrecognized function or variable 'nothing'.\n\nError in t (line 2)\nb = nothing\n"
              "Error: File: t.m Line: 3 Column: 6\nExpression or statement is incomplete.\n"
              "d =\n     4\n");
}

TEST(Trace, NamesTheScriptLineOfTheStatementThatFailedInsideBlocks) {
    const Transcript result =
        runMerged("x = 1;\nfor k = 1:2\n    if k == 2\n        y = x(k);\n    end\nend\n", false, "t.m");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, "Index exceeds the number of array elements. Index must not exceed 1.\n\n"
                           "Error in t (line 4)\n        y = x(k);\n");
}

TEST(Trace, ErrorUsingNamesTheFunctionAndWarningsNameTheLine) {
    const Transcript result = runMerged("warning('Low %s', 'battery')\nz = zeros(1.5);", false, "t.m");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, "Warning: Low battery\n> In t (line 1)\nError using zeros\nSize inputs must be integers.\n\n"
                           "Error in t (line 2)\nz = zeros(1.5);\n");
}

TEST(Trace, ACaughtErrorShowsAsAnMException) {
    const Transcript result = runMerged("try, error('a:b', 'boom'), catch ME, end\nME", false, "t.m");
    EXPECT_TRUE(result.ok) << result.text;
    EXPECT_EQ(result.text, "ME = \n  MException with properties:\n    identifier: 'a:b'\n       message: 'boom'\n"
                           "         cause: {}\n         stack: [1×1 struct]\n    Correction: []\n");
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
        "c = {int8(1), {}, 2i}\n%{\nskipped\n%}\ndisp hello\nb = class(s)\n"
        "for k = 1:2, if a(k, end) > 0 && ~isempty(c{k}), fprintf('%d\\n', k); elseif k, end, end\n"
        "try, x(3) = a(1)'; catch ME, disp(ME.message), end\nwhile false, break, end\n"
        "switch b, case {'string'}, y = 1:0.5:2; otherwise, y = []; end\nz = y.^2 - 1 | true";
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

TEST(Robustness, MutatedScriptsEndWithAnOutcome) {
    // Each byte of a script using every kind of statement replaced in turn by a few others: every
    // variant must run to its end or stop with an error (no loop here can become endless).
    const std::string script =
        "x = [1 2; 3 4]; c = {1, 'a', \"s\"};\nfor k = 1:2, if x(k, end) > 2 && ~isempty(c{k}), "
        "fprintf('%d %s\\n', k, class(c{k})); elseif k == 1, y(k) = k; else, y(end+1) = -k; end, end\n"
        "try, z = x(3, :); catch ME, disp(ME.message), end\nswitch y(1), case {1, 2}, s = \"a\" + 1; end\n"
        "w = mod(x', 3) .* 2.5 - int8(1); q = sprintf('%5.2f|', w); x(:, 1) = [];";
    const char replacements[] = {' ', '(', ')', '[', ']', '{', '}', '\'', '"', ';', ',', '\n', '0', 'e', '%', ':'};
    for (std::size_t i = 0; i < script.size(); ++i) {
        for (const char r : replacements) {
            std::string mutated = script;
            mutated[i] = r;
            const Transcript result = runMerged(mutated, true);
            EXPECT_TRUE(result.ok || !result.text.empty()) << mutated;
        }
    }
}

TEST(Robustness, ArbitraryBytesGiveASyntaxError) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
    }
    const Transcript result = runMerged(bytes, true, "t.m");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.text.find("Error: File: t.m Line: 1 Column: "), std::string::npos) << result.text;
}

}  // namespace
}  // namespace mexrun::testing
