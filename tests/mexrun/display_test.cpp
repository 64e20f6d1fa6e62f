// How values are shown: one statement each, against the transcript MATLAB gives (in format
// compact, but for the loose table).

#include <gtest/gtest.h>

#include "ScriptCases.hpp"

namespace mexrun::testing {
namespace {

class DisplayTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(DisplayTest, ShowsTheValueAsMatlabDoes) { expectAnswer(GetParam()); }

const ScriptCase kDisplayCases[] = {
    // Doubles: integers in columns of 6 or more, fractions with 4 decimals, extremes as exponents.
    {"double_integer", "x = 5", "x =\n     5\n"},
    {"double_negative_integer", "x = -12", "x =\n   -12\n"},
    {"double_fraction", "x = 1.5", "x =\n    1.5000\n"},
    {"double_negative_fraction", "x = -0.25", "x =\n   -0.2500\n"},
    {"double_small_fraction", "x = 0.001234", "x =\n    0.0012\n"},
    {"double_large_fraction", "x = 123456.5", "x =\n   1.2346e+05\n"},
    {"double_tiny", "x = 0.0001", "x =\n   1.0000e-04\n"},
    {"double_eight_digit_integer", "x = 31000101", "x =\n    31000101\n"},
    {"double_huge_integer", "x = 1e10", "x =\n   1.0000e+10\n"},
    {"double_exponent_literal", "x = 2.5d2", "x =\n   250\n"},
    {"double_specials_among_integers", "x = [1 NaN -Inf Inf]", "x =\n     1   NaN  -Inf   Inf\n"},
    {"double_specials_among_fractions", "x = [1.5 -2 NaN]", "x =\n    1.5000   -2.0000       NaN\n"},
    {"double_matrix", "x = [1 2; 3 40]", "x =\n     1     2\n     3    40\n"},
    {"double_column", "x = [1; 2]", "x =\n     1\n     2\n"},
    {"negative_zero", "x = -0", "x =\n     0\n"},
    // Complex values: re + imi, floating point always with decimals.
    {"complex_double", "x = complex(1.5, -2)", "x =\n   1.5000 - 2.0000i\n"},
    {"complex_integer_class", "x = complex(int8(1), int8(2))", "x =\n  int8\n   1 + 2i\n"},
    {"imaginary_literal", "x = 2i", "x =\n   0.0000 + 2.0000i\n"},
    {"complex_row", "x = [1 complex(2, 3)]", "x =\n   1.0000 + 0.0000i   2.0000 + 3.0000i\n"},
    // Other numeric classes and logicals: a class or size line, then integers.
    {"int32_scalar", "x = int32(7)", "x =\n  int32\n   7\n"},
    {"int32_matrix", "x = int32([1 -200; 30 4])", "x =\n  2×2 int32 matrix\n     1  -200\n    30     4\n"},
    {"uint8_row", "x = uint8([1 2 3])", "x =\n  1×3 uint8 row vector\n   1   2   3\n"},
    {"int16_column", "x = int16([5; -6])", "x =\n  2×1 int16 column vector\n   5\n  -6\n"},
    {"int64_extremes", "x = [int64(-9223372036854775808) 9223372036854775807]",
     "x =\n  1×2 int64 row vector\n  -9223372036854775808   9223372036854775807\n"},
    {"single_scalar", "x = single(2.5)", "x =\n  single\n    2.5000\n"},
    {"single_row", "x = single([1 2])", "x =\n  1×2 single row vector\n     1     2\n"},
    {"logical_scalar", "x = true", "x =\n  logical\n   1\n"},
    {"logical_row", "x = [true false true]", "x =\n  1×3 logical array\n   1   0   1\n"},
    // Text.
    {"char_row", "x = 'abc'", "x =\n    'abc'\n"},
    {"char_with_quote", "x = 'it''s'", "x =\n    'it's'\n"},
    {"char_matrix", "x = ['ab'; 'cd']", "x =\n  2×2 char array\n    'ab'\n    'cd'\n"},
    {"char_empty", "x = ''", "x =\n  0×0 empty char array\n"},
    {"string_scalar", "x = \"text\"", "x =\n    \"text\"\n"},
    {"string_with_quote", "x = \"say \"\"hi\"\"\"", "x =\n    \"say \"hi\"\"\n"},
    {"string_without_characters", "x = \"\"", "x =\n    \"\"\n"},
    {"string_utf8", "x = \"grüße Ω\"", "x =\n    \"grüße Ω\"\n"},
    {"string_array", "x = [\"a\" \"bcd\"; \"ee\" \"f\"]",
     "x =\n  2×2 string array\n    \"a\"     \"bcd\"\n    \"ee\"    \"f\"\n"},
    {"string_missing", "x = missing", "x =\n    <missing>\n"},
    {"string_empty_array", "x = strings(1, 0)", "x =\n  1×0 empty string array\n"},
    // Cells show each element in braces.
    {"cell_matrix", "x = {1, 'two'; \"three\", [1 2]}",
     "x =\n  2×2 cell array\n    {[1]}          {'two'}\n    {[\"three\"]}    {1×2 double}\n"},
    {"cell_elements", "x = {int32(5), true, 1.5, '', zeros(0, 3), {}, missing}",
     "x =\n  1×7 cell array\n    {[5]}    {[1]}    {[1.5000]}    {0×0 char}    {0×3 double}    "
     "{0×0 cell}    {[<missing>]}\n"},
    {"cell_empty", "x = {}", "x =\n  0×0 empty cell array\n"},
    // Empty arrays.
    {"empty_double", "x = []", "x =\n     []\n"},
    {"empty_row", "x = zeros(1, 0)", "x =\n  1×0 empty double row vector\n"},
    {"empty_column", "x = zeros(0, 1)", "x =\n  0×1 empty double column vector\n"},
    {"empty_int32_matrix", "x = int32(zeros(0, 3))", "x =\n  0×3 empty int32 matrix\n"},
    {"empty_logical", "x = true(1, 0)", "x =\n  1×0 empty logical array\n"},
    // More than two dimensions, sparse arrays.
    {"pages", "x = zeros(1, 2, 2)", "x(:,:,1) =\n     0     0\nx(:,:,2) =\n     0     0\n"},
    {"sparse_nonzeros", "x = sparse([1 0 2])", "x =\n  1×3 sparse double matrix (2 nonzeros)\n"},
    {"sparse_all_zero", "x = sparse(2, 3)", "x =\n   All zero sparse: 2×3\n"},
    // disp: the value alone, text without quotes, nothing for an empty value.
    {"disp_double", "disp(5)", "     5\n"},
    {"disp_int32_row", "disp(int32([1 2]))", "   1   2\n"},
    {"disp_char", "disp('abc')", "abc\n"},
    {"disp_char_matrix", "disp(['ab'; 'cd'])", "ab\ncd\n"},
    {"disp_string", "disp(\"a b\")", "a b\n"},
    {"disp_string_array", "disp([\"a\" \"b\"])", "    \"a\"    \"b\"\n"},
    {"disp_missing", "disp(missing)", "<missing>\n"},
    {"disp_empty", "disp([])", ""},
    {"disp_cell", "disp({1, 'a'})", "    {[1]}    {'a'}\n"},
    {"disp_logical", "disp(true)", "   1\n"},
};

// Layouts of doubles: column widths, the common scale factor, format long.
const ScriptCase kLayoutCases[] = {
    {"integers_of_one_to_ten_digits", "x = [1 22 333], y = [1 4444], z = 123456789, w = 1234567890",
     "x =\n     1    22   333\ny =\n           1        4444\nz =\n   123456789\nw =\n   1.2346e+09\n"},
    {"negative_integers", "x = [-1 20], y = [-100 5], z = [-1000 5]",
     "x =\n    -1    20\ny =\n  -100     5\nz =\n       -1000           5\n"},
    {"zero_among_fractions", "x = [0 0.5 -1.25]", "x =\n         0    0.5000   -1.2500\n"},
    {"common_scale_factor", "x = [1.5 1000.5], y = [0.0001 0.0002], z = [1 1e10]",
     "x =\n   1.0e+03 *\n    0.0015    1.0005\ny =\n   1.0e-04 *\n    1.0000    2.0000\nz =\n   1.0e+10 *\n    0.0000    1.0000\n"},
    {"tiny_values_beside_ones_show_as_zero", "x = [1e-10 1]", "x =\n    0.0000    1.0000\n"},
    {"scaled_array_with_nan_and_inf", "x = [1.5 NaN 2000 Inf]",
     "x =\n   1.0e+03 *\n    0.0015       NaN    2.0000       Inf\n"},
    {"scalars_outside_the_fixed_range", "x = 1234.5, y = 0.00012, z = -1e10",
     "x =\n   1.2345e+03\ny =\n   1.2000e-04\nz =\n  -1.0000e+10\n"},
    {"format_long", "format long\nx = pi, y = [1.5 -2], z = 1/3000\nformat short\nx = pi",
     "x =\n   3.141592653589793\ny =\n   1.500000000000000  -2.000000000000000\nz =\n   3.333333333333333e-04\nx =\n    3.1416\n"},
};

// format loose (MATLAB's default): a blank line after "x =", after a class or scale line and
// after the value.
const ScriptCase kLooseCases[] = {
    {"loose_scalar_and_class_line", "format loose\nx = 5\ny = int32(7)", "x =\n\n     5\n\ny =\n\n  int32\n\n   7\n\n"},
    {"loose_scale_factor_and_cell", "format loose\nx = [1.5 1000.5]\nc = {1, 'a'}",
     "x =\n\n   1.0e+03 *\n\n    0.0015    1.0005\n\nc =\n\n  1×2 cell array\n\n    {[1]}    {'a'}\n\n"},
    {"loose_empty_and_disp", "format loose\nx = []\ndisp(5)", "x =\n\n     []\n\n     5\n"},
    {"format_resets_to_loose_short", "format compact\nformat long\nformat\nx = pi", "x =\n\n    3.1416\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, DisplayTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Loose, DisplayTest, ::testing::ValuesIn(kLooseCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Values, DisplayTest, ::testing::ValuesIn(kDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mexrun::testing
