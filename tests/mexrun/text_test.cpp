// The text and cell builtins over the text engines: regexp, regexpi, regexprep, strsplit, split,
// strjoin, sscanf, cell, num2cell, cell2mat and iscellstr, each script against the transcript
// MATLAB gives (format compact) or the error it must raise. The regular-expression tables skip in
// a build without regular expressions, which has a table of its own.

#include <gtest/gtest.h>

#include <string>

#include "ScriptCases.hpp"
#include "mexrun/regex/Regex.hpp"

namespace mexrun::testing {
namespace {

class TextAnswers : public ::testing::TestWithParam<ScriptCase> {};
TEST_P(TextAnswers, MatchMatlab) { expectAnswer(GetParam()); }

class TextRefusals : public ::testing::TestWithParam<ScriptCase> {};
TEST_P(TextRefusals, FailAsMatlabFails) { expectRefusal(GetParam()); }

class RegexAnswers : public RegexCase {};
TEST_P(RegexAnswers, MatchMatlab) { expectAnswer(GetParam()); }

class RegexRefusals : public RegexCase {};
TEST_P(RegexRefusals, FailAsMatlabFails) { expectRefusal(GetParam()); }

// Outputs in the default order, or in the order of their keywords with the rest after them.
const ScriptCase kRegexpOutputs[] = {
    {"start_by_default", "regexp('ab12cd345', '\\d+')", "ans =\n     3     7\n"},
    {"start_and_end", "[s, e] = regexp('ab12cd345', '\\d+')", "s =\n     3     7\ne =\n     4     9\n"},
    {"match", "m = regexp('ab12cd345', '\\d+', 'match')", "m =\n  1×2 cell array\n    {'12'}    {'345'}\n"},
    {"tokens_per_match", "t = regexp('k1=v1, k2=v2', '(\\w+)=(\\w+)', 'tokens'); size(t), t{2}",
     "ans =\n     1     2\nans =\n  1×2 cell array\n    {'k2'}    {'v2'}\n"},
    {"keywords_choose_the_order", "[m, t] = regexp('x=1', '(\\w)=(\\d)', 'match', 'tokens'); m, t{1}",
     "m =\n  1×1 cell array\n    {'x=1'}\nans =\n  1×2 cell array\n    {'x'}    {'1'}\n"},
    {"default_order_after_keywords", "[m, s, e] = regexp('aXbX', 'X', 'match')",
     "m =\n  1×2 cell array\n    {'X'}    {'X'}\ns =\n     2     4\ne =\n     2     4\n"},
    {"five_default_outputs", "[s, e, te, m, t] = regexp('aXb', 'X'); s, e, te{1}, m, t{1}",
     "s =\n     2\ne =\n     2\nans =\n     2     2\nm =\n  1×1 cell array\n    {'X'}\nans =\n  1×1 cell array\n    {'X'}\n"},
    {"token_extents", "te = regexp('ab12', '(\\d)(\\d)', 'tokenExtents'); te{1}", "ans =\n     3     3\n     4     4\n"},
    {"token_not_taking_part", "t = regexp('a', '(a)(b)?', 'tokens'); t{1}",
     "ans =\n  1×2 cell array\n    {'a'}    {0×0 char}\n"},
    {"split_keeps_empty_pieces", "sp = regexp('a,b,,c', ',', 'split')",
     "sp =\n  1×4 cell array\n    {'a'}    {'b'}    {0×0 char}    {'c'}\n"},
    {"no_match", "s = regexp('abc', 'x'), m = regexp('abc', 'x', 'match'), sp = regexp('abc', 'x', 'split')",
     "s =\n     []\nm =\n  0×0 empty cell array\nsp =\n  1×1 cell array\n    {'abc'}\n"},
    {"ignorecase_option", "m = regexp('ABC abc', 'b', 'match', 'ignorecase')",
     "m =\n  1×2 cell array\n    {'B'}    {'b'}\n"},
    {"regexpi_ignores_case", "m = regexpi('ABC abc', 'b', 'match')", "m =\n  1×2 cell array\n    {'B'}    {'b'}\n"},
    {"regexpi_matchcase", "m = regexpi('ABC abc', 'b', 'match', 'matchcase')", "m =\n  1×1 cell array\n    {'b'}\n"},
    {"keywords_ignore_case", "m = regexp('a1', '\\d', 'MATCH', 'Once')", "m =\n    '1'\n"},
};
INSTANTIATE_TEST_SUITE_P(RegexpOutputs, RegexAnswers, ::testing::ValuesIn(kRegexpOutputs), caseName);

// 'once' gives the first match's values themselves, not cells of them.
const ScriptCase kRegexpOnce[] = {
    {"match", "m = regexp('ab12cd345', '\\d+', 'match', 'once')", "m =\n    '12'\n"},
    {"no_match_is_empty_char", "m = regexp('abc', '\\d', 'match', 'once'); class(m), size(m)",
     "ans =\n    'char'\nans =\n     0     0\n"},
    {"start_and_tokens", "[s, t] = regexp('ab12', '(\\d)(\\d)', 'once', 'start', 'tokens')",
     "s =\n     3\nt =\n  1×2 cell array\n    {'1'}    {'2'}\n"},
    {"token_extents_matrix", "te = regexp('ab12', '\\d', 'tokenExtents', 'once')", "te =\n     3     3\n"},
    {"no_match_start", "s = regexp('abc', 'x', 'once')", "s =\n     []\n"},
    {"force_cell_output", "m = regexp('a1', '\\d', 'match', 'once', 'forceCellOutput')",
     "m =\n  1×1 cell array\n    {'1'}\n"},
};
INSTANTIATE_TEST_SUITE_P(RegexpOnce, RegexAnswers, ::testing::ValuesIn(kRegexpOnce), caseName);

// A cell of texts gives a cell of results of its shape; strings give strings.
const ScriptCase kRegexpSubjects[] = {
    {"cell_in_cell_out", "c = regexp({'a1', 'b22'; 'c', 'd4'}, '\\d+', 'match'), c{1, 2}, size(c{2, 1})",
     "c =\n  2×2 cell array\n    {1×1 cell}    {1×1 cell}\n    {0×0 cell}    {1×1 cell}\n"
     "ans =\n  1×1 cell array\n    {'22'}\nans =\n     0     0\n"},
    {"cell_start", "s = regexp({'a1', 'bb2'}, '\\d')", "s =\n  1×2 cell array\n    {[2]}    {[3]}\n"},
    {"cell_once", "m = regexp({'a1', 'b'}, '\\d', 'match', 'once')", "m =\n  1×2 cell array\n    {'1'}    {0×0 char}\n"},
    {"one_text_many_patterns", "s = regexp('ab', {'a', 'b'})", "s =\n  1×2 cell array\n    {[1]}    {[2]}\n"},
    {"empty_cell", "m = regexp({}, 'a', 'match')", "m =\n  0×0 empty cell array\n"},
    {"string_matches_are_strings", "m = regexp(\"one two\", '\\w+', 'match')",
     "m =\n  1×2 string array\n    \"one\"    \"two\"\n"},
    {"string_once", "m = regexp(\"one two\", '\\w+', 'match', 'once'); class(m), m",
     "ans =\n    'string'\nm =\n    \"one\"\n"},
    {"string_tokens", "t = regexp(\"k=v\", '(\\w)=(\\w)', 'tokens'); t{1}", "ans =\n  1×2 string array\n    \"k\"    \"v\"\n"},
    {"string_array_gives_cell", "s = regexp([\"a1\" \"b\"], '\\d')", "s =\n  1×2 cell array\n    {[2]}    {0×0 double}\n"},
};
INSTANTIATE_TEST_SUITE_P(RegexpSubjects, RegexAnswers, ::testing::ValuesIn(kRegexpSubjects), caseName);

const ScriptCase kRegexprep[] = {
    {"every_match", "r = regexprep('hello world', 'o', '0')", "r =\n    'hell0 w0rld'\n"},
    {"tokens_in_the_replacement", "r = regexprep('John Smith', '(\\w+) (\\w+)', '$2, $1')", "r =\n    'Smith, John'\n"},
    {"whole_match", "r = regexprep(\"Hello\", 'l+', '<$0>')", "r =\n    \"He<ll>o\"\n"},
    {"once", "r = regexprep('aaa', 'a', 'b', 'once')", "r =\n    'baa'\n"},
    {"nth_occurrence", "r = regexprep('aaa', 'a', 'b', 2)", "r =\n    'aba'\n"},
    {"ignorecase", "r = regexprep('ABC', 'b', 'x', 'ignorecase')", "r =\n    'AxC'\n"},
    {"cell_keeps_shape", "r = regexprep({'aa'; 'ba'}, 'a', 'x', 'once')", "r =\n  2×1 cell array\n    {'xa'}\n    {'bx'}\n"},
    {"string_array", "r = regexprep([\"ab\" \"cb\"], 'b', '!')", "r =\n  1×2 string array\n    \"a!\"    \"c!\"\n"},
    {"expressions_in_turn", "r = regexprep('abc', {'a', 'b'}, {'b', 'X'})", "r =\n    'XXc'\n"},
    {"one_replacement_for_all", "r = regexprep('abc', {'a', 'c'}, '-')", "r =\n    '-b-'\n"},
    {"all_removed", "r = regexprep('aaa', 'a', ''); class(r), isempty(r)", "ans =\n    'char'\nans =\n  logical\n   1\n"},
};
INSTANTIATE_TEST_SUITE_P(Regexprep, RegexAnswers, ::testing::ValuesIn(kRegexprep), caseName);

const ScriptCase kRegexRefusals[] = {
    {"too_many_outputs", "[a, b, c, d, e, f, g, h] = regexp('a', 'a')", "Error using regexp\nToo many output arguments.\n"},
    {"unknown_option", "regexp('a', 'a', 'bogus')", "Error using regexp\n'bogus' is not a valid option.\n"},
    {"preservecase_is_regexprep_only", "regexp('a', 'a', 'preservecase')",
     "Error using regexp\n'preservecase' is not a valid option.\n"},
    {"numeric_subject", "regexp(1, 'a')",
     "Error using regexp\nThe first input must be a character vector, a string array, or a cell array of character "
     "vectors.\n"},
    {"invalid_pattern", "regexp('a', '(')",
     "Error using regexp\nThe regular expression is not valid: missing closing parenthesis (at character 1 of the "
     "pattern).\n"},
    {"counts_differ", "regexp({'a', 'b'}, {'a', 'b', 'c'})",
     "Error using regexp\nWhen both inputs hold several texts, they must hold the same number of texts.\n"},
    {"too_few_inputs", "regexp('a')", "Error using regexp\nNot enough input arguments.\n"},
    {"regexprep_replacements", "regexprep('a', {'a', 'b', 'c'}, {'x', 'y'})",
     "Error using regexprep\nThe replacement must be one text, or one text for each expression.\n"},
    {"regexprep_occurrence", "regexprep('a', 'a', 'b', 0)", "Error using regexprep\nThe occurrence must be a positive integer.\n"},
    {"regexprep_one_output", "[a, b] = regexprep('a', 'a', 'b')", "Error using regexprep\nToo many output arguments.\n"},
};
INSTANTIATE_TEST_SUITE_P(Regex, RegexRefusals, ::testing::ValuesIn(kRegexRefusals), caseName);

// A build without the engine names the function that needs it.
TEST(RegexUnsupported, NamesTheFunction) {
    if (regexSupported()) {
        GTEST_SKIP() << "this build has regular expressions";
    }
    for (const char* name : {"regexp", "regexpi"}) {
        const Transcript result = runMerged(std::string(name) + "('a', 'a')");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.text, std::string("Error using ") + name + "\n" + name +
                                   " is not supported by this build of mexrun.\n");
    }
    const Transcript replaced = runMerged("regexprep('a', 'a', 'b')");
    EXPECT_EQ(replaced.text, "Error using regexprep\nregexprep is not supported by this build of mexrun.\n");
    // The engines that are not regular expressions still run.
    const Transcript split = runMerged("c = strsplit('a,b', ',')");
    EXPECT_TRUE(split.ok) << split.text;
}

const ScriptCase kStrsplitRegex[] = {
    {"regular_expression_delimiter",
     "[c, m] = strsplit('1.2m/s 3 m/s', '\\s*m/s\\s*', 'DelimiterType', 'RegularExpression')",
     "c =\n  1×3 cell array\n    {'1.2'}    {'3'}    {0×0 char}\nm =\n  1×2 cell array\n    {'m/s '}    {' m/s'}\n"},
};
INSTANTIATE_TEST_SUITE_P(Strsplit, RegexAnswers, ::testing::ValuesIn(kStrsplitRegex), caseName);

const ScriptCase kSplitting[] = {
    {"strsplit_whitespace_collapsed", "c = strsplit(sprintf('a b \\t c'))",
     "c =\n  1×3 cell array\n    {'a'}    {'b'}    {'c'}\n"},
    {"strsplit_not_collapsed", "c = strsplit('a,,b', ',', 'CollapseDelimiters', false)",
     "c =\n  1×3 cell array\n    {'a'}    {0×0 char}    {'b'}\n"},
    {"strsplit_collapsed", "c = strsplit('a,,b,', ',')", "c =\n  1×3 cell array\n    {'a'}    {'b'}    {0×0 char}\n"},
    {"strsplit_several_delimiters", "[c, m] = strsplit('a, b;c', {', ', ';'})",
     "c =\n  1×3 cell array\n    {'a'}    {'b'}    {'c'}\nm =\n  1×2 cell array\n    {', '}    {';'}\n"},
    {"strsplit_escape_in_delimiter", "c = strsplit(sprintf('a\\tb'), '\\t')", "c =\n  1×2 cell array\n    {'a'}    {'b'}\n"},
    {"strsplit_string", "c = strsplit(\"x-y\", '-')", "c =\n  1×2 string array\n    \"x\"    \"y\"\n"},
    {"strsplit_no_delimiter_found", "[c, m] = strsplit('abc', ','); c, size(m)",
     "c =\n  1×1 cell array\n    {'abc'}\nans =\n     1     0\n"},
    {"split_string_column", "s = split(\"a b  c\")", "s =\n  3×1 string array\n    \"a\"\n    \"b\"\n    \"c\"\n"},
    {"split_char_gives_cellstr", "s = split('a,b', ',')", "s =\n  2×1 cell array\n    {'a'}\n    {'b'}\n"},
    {"split_column_array", "s = split([\"a b\"; \"c d\"])", "s =\n  2×2 string array\n    \"a\"    \"b\"\n    \"c\"    \"d\"\n"},
    {"split_row_array_third_dimension", "s = split({'a-b', 'c-d'}, '-'); size(s), s(:)'",
     "ans =\n     1     2     2\nans =\n  1×4 cell array\n    {'a'}    {'c'}    {'b'}    {'d'}\n"},
    {"split_matches", "[s, m] = split(\"a1b2c\", [\"1\" \"2\"]); s', m'",
     "ans =\n  1×3 string array\n    \"a\"    \"b\"    \"c\"\nans =\n  1×2 string array\n    \"1\"    \"2\"\n"},
    {"split_not_collapsed", "s = split(\"a,,b\", ',', 'CollapseDelimiters', false)",
     "s =\n  3×1 string array\n    \"a\"\n    \"\"\n    \"b\"\n"},
    {"strjoin_escape_in_delimiter", "j = double(strjoin({'a', 'b'}, '\\n'))", "j =\n    97    10    98\n"},
    {"strjoin_strings", "j = strjoin([\"a\" \"b\" \"c\"], ', ')", "j =\n    \"a, b, c\"\n"},
    {"strjoin_delimiter_each", "j = strjoin({'a', 'b', 'c'}, {'-', '+'})", "j =\n    'a-b+c'\n"},
    {"strjoin_default_space", "j = strjoin({'a', 'b'})", "j =\n    'a b'\n"},
};
INSTANTIATE_TEST_SUITE_P(Splitting, TextAnswers, ::testing::ValuesIn(kSplitting), caseName);

const ScriptCase kSplittingRefusals[] = {
    {"strsplit_of_a_cell", "strsplit({'a'})", "Error using strsplit\nFirst input must be either a character vector or a string scalar.\n"},
    {"strsplit_unknown_parameter", "strsplit('a', ',', 'Bogus', 1)", "Error using strsplit\n'Bogus' is not a recognized parameter name.\n"},
    {"strsplit_numeric_delimiter", "strsplit('a', 1)",
     "Error using strsplit\nThe delimiter must be a character vector, a string array, or a cell array of character vectors.\n"},
    {"split_unequal_pieces", "split([\"a b\"; \"c\"])",
     "Error using split\nElement 2 of the text has 0 delimiters where element 1 has 1: every element must be split "
     "into the same number of pieces.\n"},
    {"strjoin_delimiter_count", "strjoin({'a', 'b'}, {'x', 'y'})",
     "Error using strjoin\nThe number of delimiters must be one less than the number of texts.\n"},
};
INSTANTIATE_TEST_SUITE_P(Splitting, TextRefusals, ::testing::ValuesIn(kSplittingRefusals), caseName);

const ScriptCase kSscanf[] = {
    {"column_of_numbers", "A = sscanf('1 2 3', '%d')", "A =\n     1\n     2\n     3\n"},
    {"format_applied_again", "A = sscanf('1,2,3', '%d,')'", "A =\n     1     2     3\n"},
    {"size_fills_columns_and_pads", "A = sscanf('1,2,3,4,5', '%d,', [2 Inf])", "A =\n     1     3     5\n     2     4     0\n"},
    {"size_limits_the_count", "A = sscanf('1 2 3', '%d', 2)", "A =\n     1\n     2\n"},
    {"fixed_size", "A = sscanf('1 2 3 4', '%d', [2 2])", "A =\n     1     3\n     2     4\n"},
    {"four_outputs", "[A, n, msg, next] = sscanf('3 4 x', '%d')",
     "A =\n     3\n     4\nn =\n     2\nmsg =\n    'Matching failure in format.'\nnext =\n     5\n"},
    {"no_error_message", "[A, n, msg] = sscanf('7', '%d'); class(msg), size(msg)", "ans =\n    'char'\nans =\n     0     0\n"},
    {"text_reads_as_char_row", "t = sscanf('abc', '%s')", "t =\n    'abc'\n"},
    {"floating_point", "x = sscanf('3.5e1 -2', '%f')", "x =\n    35\n    -2\n"},
    {"nothing_read", "e = sscanf('', '%d')", "e =\n     []\n"},
    {"string_input", "x = sscanf(\"12\", '%d')", "x =\n    12\n"},
};
INSTANTIATE_TEST_SUITE_P(Sscanf, TextAnswers, ::testing::ValuesIn(kSscanf), caseName);

const ScriptCase kSscanfRefusals[] = {
    {"numeric_text", "sscanf(12, '%d')", "Error using sscanf\nFirst argument must be a text scalar.\n"},
    {"negative_size", "sscanf('1', '%d', -1)",
     "Error using sscanf\nSize must be a nonnegative integer, or Inf in its last element.\n"},
    {"inf_rows", "sscanf('1', '%d', [Inf 2])",
     "Error using sscanf\nSize must be a nonnegative integer, or Inf in its last element.\n"},
    {"too_many_outputs", "[a, b, c, d, e] = sscanf('1', '%d')", "Error using sscanf\nToo many output arguments.\n"},
};
INSTANTIATE_TEST_SUITE_P(Sscanf, TextRefusals, ::testing::ValuesIn(kSscanfRefusals), caseName);

const ScriptCase kCells[] = {
    {"cell_square", "c = cell(2)", "c =\n  2×2 cell array\n    {0×0 double}    {0×0 double}\n    {0×0 double}    {0×0 double}\n"},
    {"cell_rows_columns", "c = cell(1, 3); size(c), c = cell([2 1]); size(c)", "ans =\n     1     3\nans =\n     2     1\n"},
    {"cell_empty", "c = cell(0, 2), c = cell(); size(c)", "c =\n  0×2 empty cell array\nans =\n     0     0\n"},
    {"num2cell_each_element", "c = num2cell([1 2; 3 4])", "c =\n  2×2 cell array\n    {[1]}    {[2]}\n    {[3]}    {[4]}\n"},
    {"num2cell_keeps_class", "c = num2cell(int8([1 2])); class(c{2}), c = num2cell('ab')",
     "ans =\n    'int8'\nc =\n  1×2 cell array\n    {'a'}    {'b'}\n"},
    {"num2cell_columns", "c = num2cell([1 2; 3 4], 1); size(c), c{2}", "ans =\n     1     2\nans =\n     2\n     4\n"},
    {"num2cell_rows", "c = num2cell([1 2 3; 4 5 6], 2); size(c), c{2}", "ans =\n     2     1\nans =\n     4     5     6\n"},
    {"num2cell_of_a_cell", "c = num2cell({1, 'a'}); class(c{2}), c{2}",
     "ans =\n    'cell'\nans =\n  1×1 cell array\n    {'a'}\n"},
    {"cell2mat_blocks", "m = cell2mat({[1 2], 3; [4 5], 6})", "m =\n     1     2     3\n     4     5     6\n"},
    {"cell2mat_columns", "m = cell2mat({[1; 2]; 3})", "m =\n     1\n     2\n     3\n"},
    {"cell2mat_char", "m = cell2mat({'ab', 'c'})", "m =\n    'abc'\n"},
    {"cell2mat_empty", "m = cell2mat({})", "m =\n     []\n"},
    {"iscellstr", "tf = [iscellstr({'a', 'b'}), iscellstr({'a', 1}), iscellstr({}), iscellstr('a'), iscellstr({\"a\"})]",
     "tf =\n  1×5 logical array\n   1   0   1   0   0\n"},
};
INSTANTIATE_TEST_SUITE_P(Cells, TextAnswers, ::testing::ValuesIn(kCells), caseName);

const ScriptCase kCellRefusals[] = {
    {"cell2mat_mixed_classes", "cell2mat({1, 'a'})",
     "Error using cell2mat\nAll contents of the input cell array must be of the same data type.\n"},
    {"cell2mat_nested_cells", "cell2mat({{1}})",
     "Error using cell2mat\nCELL2MAT does not support cell arrays containing cell arrays or objects.\n"},
    {"cell2mat_not_a_cell", "cell2mat([1 2])", "Error using cell2mat\nThe input must be a cell array.\n"},
    {"cell2mat_inconsistent", "cell2mat({[1 2], 3; 4, 5})",
     "Error using vertcat\nDimensions of arrays being concatenated are not consistent.\n"},
    {"num2cell_bad_dimension", "num2cell([1 2], 0)", "Error using num2cell\nDimensions must be positive integers.\n"},
    {"cell_bad_size", "cell(1.5)", "Error using cell\nSize inputs must be integers.\n"},
};
INSTANTIATE_TEST_SUITE_P(Cells, TextRefusals, ::testing::ValuesIn(kCellRefusals), caseName);

}  // namespace
}  // namespace mexrun::testing
