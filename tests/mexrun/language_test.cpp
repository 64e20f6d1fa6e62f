// The statements the runner executes: separators, comments, assignments, ans, command syntax,
// signs, concatenation and the builtins, each script against its transcript.

#include <gtest/gtest.h>

#include "ScriptRunner.hpp"

namespace mexrun::testing {
namespace {

class LanguageTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LanguageTest, RunsTheScript) {
    const ScriptCase& c = GetParam();
    const Transcript result = runMerged(c.script);
    EXPECT_TRUE(result.ok) << result.text;
    EXPECT_EQ(result.text, c.transcript) << c.script;
}

const ScriptCase kStatementCases[] = {
    {"separators", "a = 1, b = 2; c = 3", "a =\n     1\nc =\n     3\n"},
    {"comments", "x = 1 % one\n% nothing here\n  %{\ny = 2\n  %}\nz = 3  % three",
     "x =\n     1\nz =\n     3\n"},
    {"percent_inside_text", "x = '50% off'", "x =\n    '50% off'\n"},
    {"continuation", "x = [1, ... the rest is a comment\n   2]", "x =\n     1     2\n"},
    {"continuation_of_arguments", "x = zeros(1, ...\n 2)", "x =\n     0     0\n"},
    {"rows_by_newlines", "x = [1 2\n3 4]", "x =\n     1     2\n     3     4\n"},
    {"empty_statements", "% comments only\n\n;;,\n", ""},
    {"ans_of_expression", "5\nans", "ans =\n     5\nans =\n     5\n"},
    {"variable_shown_by_name", "x = 2;\nx", "x =\n     2\n"},
    {"call_without_parentheses", "x = missing", "x =\n    <missing>\n"},
    {"call_with_space_before_parentheses", "x = zeros (1, 2)", "x =\n     0     0\n"},
    {"multiple_outputs", "[r, c] = size(zeros(2, 3))", "r =\n     2\nc =\n     3\n"},
    {"outputs_without_commas", "[r c] = size(zeros(2, 3));\nc", "c =\n     3\n"},
    {"tilde_output", "[~, c] = size(zeros(2, 3))", "c =\n     3\n"},
    {"last_output_takes_the_rest", "[r, c] = size(zeros(2, 3, 4))", "r =\n     2\nc =\n    12\n"},
    {"outputs_past_the_dimensions", "[r, c, p] = size(zeros(2, 3))", "r =\n     2\nc =\n     3\np =\n     1\n"},
    {"command_syntax", "class x\ndisp hello\ndisp 'two words'\ndisp -1",
     "ans =\n    'char'\nhello\ntwo words\n-1\n"},
    {"command_syntax_ends_at_semicolon", "class x; disp done", "done\n"},
    {"unary_signs", "-int8(-128), -'a', +true, -[1 -2], --3",
     "ans =\n  int8\n   127\nans =\n   -97\nans =\n     1\nans =\n    -1     2\nans =\n     3\n"},
    {"unsigned_negation_saturates", "-uint8(5)", "ans =\n  uint8\n   0\n"},
    {"sign_starts_an_element", "[1 -2], [1 , 2], [ -1 ], [1 +2]",
     "ans =\n     1    -2\nans =\n     1     2\nans =\n    -1\nans =\n     1     2\n"},
    {"parenthesised_element", "[1 (2)]", "ans =\n     1     2\n"},
};

const ScriptCase kConcatenationCases[] = {
    {"nested_rows", "[[1 2]; [3 4]]", "ans =\n     1     2\n     3     4\n"},
    {"integer_class_wins", "[int8(100) 300 1.6]", "ans =\n  1×3 int8 row vector\n   100   127     2\n"},
    {"leftmost_integer_class", "class([int16(1) int8(2)])", "ans =\n    'int16'\n"},
    {"char_with_codes", "['a' 66 'c']", "ans =\n    'aBc'\n"},
    {"double_with_logical", "[1 true]", "ans =\n     1     1\n"},
    {"logicals_stay_logical", "class([true false])", "ans =\n    'logical'\n"},
    {"strings_convert_the_rest", "[\"a\" 1.5 true 'cd']",
     "ans =\n  1×4 string array\n    \"a\"    \"1.5\"    \"true\"    \"cd\"\n"},
    {"cells_wrap_the_rest", "[{1} 2]", "ans =\n  1×2 cell array\n    {[1]}    {[2]}\n"},
    {"cells_join", "[{1}, {'a', 'b'}]", "ans =\n  1×3 cell array\n    {[1]}    {'a'}    {'b'}\n"},
    {"single_over_double", "class([single(1) 2])", "ans =\n    'single'\n"},
    {"empties_take_no_part", "[zeros(1, 0) 1], [[] 'a'], [zeros(1, 0), zeros(1, 0)]",
     "ans =\n     1\nans =\n    'a'\nans =\n  1×0 empty double row vector\n"},
    {"cell_literal", "c = {1, 'a'; 2, 'b'}", "c =\n  2×2 cell array\n    {[1]}    {'a'}\n    {[2]}    {'b'}\n"},
    {"cell_nests_cells", "c = {{1}}", "c =\n  1×1 cell array\n    {1×1 cell}\n"},
};

const ScriptCase kBuiltinCases[] = {
    {"integer_conversions",
     "int8(200), uint8(-3), int32(2.5), int32(-2.5), int16(NaN), uint64(18446744073709551615)",
     "ans =\n  int8\n   127\nans =\n  uint8\n   0\nans =\n  int32\n   3\nans =\n  int32\n  -3\n"
     "ans =\n  int16\n   0\nans =\n  uint64\n   18446744073709551615\n"},
    {"integer_of_char", "int32('A')", "ans =\n  int32\n   65\n"},
    // 64-bit values pass between classes exactly: no step rounds them through a double.
    {"conversions_between_64_bit_classes",
     "uint64(-int64(-9223372036854775808)), int64(uint64(18446744073709551615)), uint64(int64(-5)), "
     "[int64(-9223372036854775808) uint64(18446744073709551615)], string(uint64(18446744073709551615)), "
     "double(uint64(18446744073709551615))",
     "ans =\n  uint64\n   9223372036854775807\nans =\n  int64\n   9223372036854775807\nans =\n  uint64\n   0\n"
     "ans =\n  1×2 int64 row vector\n  -9223372036854775808   9223372036854775807\n"
     "ans =\n    \"18446744073709551615\"\nans =\n   1.8447e+19\n"},
    {"integer_keeps_complex", "class(int32(complex(1.4, 2)))", "ans =\n    'int32'\n"},
    {"double_of_text", "double(\"1.5\"), double(\" 2e3 \"), double(\"abc\"), double('A')",
     "ans =\n    1.5000\nans =\n        2000\nans =\n   NaN\nans =\n    65\n"},
    {"string_of_values",
     "string(1.5), string(0.333333), string(int32(-7)), string(true), string('abc'), string(NaN), "
     "string(123456), string(1e300), string(-Inf)",
     "ans =\n    \"1.5\"\nans =\n    \"0.33333\"\nans =\n    \"-7\"\nans =\n    \"true\"\nans =\n    "
     "\"abc\"\nans =\n    <missing>\nans =\n    \"123456\"\nans =\n    \"1e+300\"\nans =\n    \"-Inf\"\n"},
    {"string_of_cell", "string({'a', \"b\"})", "ans =\n  1×2 string array\n    \"a\"    \"b\"\n"},
    {"string_of_char_rows", "string(['ab'; 'cd'])", "ans =\n  2×1 string array\n    \"ab\"\n    \"cd\"\n"},
    {"char_of_values", "char(\"abc\"), char([\"a\" \"bcd\"]), char(72, 105), char(72)",
     "ans =\n    'abc'\nans =\n  2×3 char array\n    'a  '\n    'bcd'\nans =\n  2×1 char array\n"
     "    'H'\n    'i'\nans =\n    'H'\n"},
    {"logical_of_numbers", "logical([2 0 -1])", "ans =\n  1×3 logical array\n   1   0   1\n"},
    {"complex_forms", "complex(1), complex([1 2], 3), complex(uint8(1), 2)",
     "ans =\n   1.0000 + 0.0000i\nans =\n   1.0000 + 3.0000i   2.0000 + 3.0000i\nans =\n  uint8\n   1 + 2i\n"},
    {"class_names",
     "class(complex(1, 2)), class(\"a\"), class({}), class(sparse(1)), class(true), class('a'), "
     "class(uint16(1)), class(missing)",
     "ans =\n    'double'\nans =\n    'string'\nans =\n    'cell'\nans =\n    'double'\nans =\n    "
     "'logical'\nans =\n    'char'\nans =\n    'uint16'\nans =\n    'string'\n"},
    {"size_and_numel", "size(zeros(2, 3)), size(5, 7), size(zeros(2, 3, 4), 3), numel(zeros(3, 4))",
     "ans =\n     2     3\nans =\n     1\nans =\n     4\nans =\n    12\n"},
    {"zeros_forms", "zeros(2, 'int32'), zeros(1, 2, \"uint8\"), zeros([1 3]), zeros(-1), zeros",
     "ans =\n  2×2 int32 matrix\n   0   0\n   0   0\nans =\n  1×2 uint8 row vector\n   0   0\n"
     "ans =\n     0     0     0\nans =\n     []\nans =\n     0\n"},
    {"filled_arrays", "strings(2, 1), true(1, 2), NaN(1, 2), Inf",
     "ans =\n  2×1 string array\n    \"\"\n    \"\"\nans =\n  1×2 logical array\n   1   1\n"
     "ans =\n   NaN   NaN\nans =\n   Inf\n"},
    {"format_compact", "format compact\nformat short\nx = 1", "x =\n     1\n"},
    {"help_of_builtin", "help zeros",
     " zeros  Create array of all zeros.\n    z = zeros(n), zeros(m, n, ...), zeros(..., classname)\n"
     "    (a function of mexrun itself)\n"},
    {"help_of_unknown_name", "help nosuchthing", "nosuchthing not found.\n"},
};

INSTANTIATE_TEST_SUITE_P(Statements, LanguageTest, ::testing::ValuesIn(kStatementCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Concatenation, LanguageTest, ::testing::ValuesIn(kConcatenationCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Builtins, LanguageTest, ::testing::ValuesIn(kBuiltinCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mexrun::testing
