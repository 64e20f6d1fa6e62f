// Answers of the everyday numeric builtins, one table per family: each script against its
// transcript (format compact), or against the error it must raise.

#include <gtest/gtest.h>

#include <string>

#include "ScriptCases.hpp"

namespace mexrun::testing {
namespace {

class Numeric : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Numeric, MatchesMatlab) { expectAnswer(GetParam()); }

class NumericRefusals : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(NumericRefusals, FailAsMatlabFails) { expectRefusal(GetParam()); }

// sort gives the stable permutation, NaN last ascending and first descending, along any
// dimension, and keeps the class of numbers, char, logical, cellstr and strings.
const ScriptCase kSort[] = {
    {"sort_with_indices_descending", "[b, k] = sort([3 1 2 1], 'descend'); disp(mat2str(b)), disp(mat2str(k))",
     "[3 2 1 1]\n[1 3 2 4]\n"},
    {"sort_is_stable", "[~, k] = sort([2 1 2 1]); disp(mat2str(k))", "[2 4 1 3]\n"},
    {"sort_along_rows", "disp(mat2str(sort([3 1; 2 4], 2)))", "[1 3;2 4]\n"},
    {"sort_nan_last_ascending_first_descending",
     "disp(mat2str(sort([NaN 1 -Inf]))), disp(mat2str(sort([NaN 1 -Inf], 'descend')))", "[-Inf 1 NaN]\n[NaN 1 -Inf]\n"},
    {"sort_keeps_class", "s = sort(int8([5 -3])); class(s), s = sort('hello'), s = sort([true false true])",
     "ans =\n    'int8'\ns =\n    'ehllo'\ns =\n  1×3 logical array\n   0   1   1\n"},
    {"sort_cellstr_and_strings", "c = sort({'pear', 'apple', 'fig'}), s = sort([\"b\" \"a\"], 'descend')",
     "c =\n  1×3 cell array\n    {'apple'}    {'fig'}    {'pear'}\ns =\n  1×2 string array\n    \"b\"    \"a\"\n"},
};
INSTANTIATE_TEST_SUITE_P(Sort, Numeric, ::testing::ValuesIn(kSort), caseName);

// median, mode, var and std: default dimension, a dimension, 'all', weights 0 and 1, 'omitnan';
// an integer median rounds half away from zero in its class.
const ScriptCase kStatistics[] = {
    {"median_mode_var_std",
     "median([4 1 3 2]), median([1 NaN 3], 'omitnan'), mode([1 2 2 3 3]), var([2 4 4 4 5 5 7 9]), std([2 4 4 4 5 5 7 9], 1)",
     "ans =\n    2.5000\nans =\n     2\nans =\n     2\nans =\n    4.5714\nans =\n     2\n"},
    {"statistics_along_a_dimension",
     "disp(mat2str(median([1 2; 3 5]))), disp(mat2str(var([1 2; 3 5], 0, 2))), disp(mat2str(std([1 3; 2 6], 0, 'all'), 6))",
     "[2 3.5]\n[0.5;2]\n2.16025\n"},
    {"median_of_integers_rounds", "m = median(int8([1 2])), class(median(single([1 2])))",
     "m =\n  int8\n   2\nans =\n    'single'\n"},
};
INSTANTIATE_TEST_SUITE_P(Statistics, Numeric, ::testing::ValuesIn(kStatistics), caseName);

// diff of any order, cumsum and cumprod along a dimension, reversed; integers saturate at each step.
const ScriptCase kCumulative[] = {
    {"diff_and_cumulative",
     "disp(mat2str(diff([1 4 9 16]))), disp(mat2str(diff([1 4 9 16], 2))), disp(mat2str(cumsum([1 2; 3 4]))), disp(mat2str(cumsum([1 2; 3 4], 2))), disp(mat2str(cumprod([1 2 3 4])))",
     "[3 5 7]\n[2 2]\n[1 2;4 6]\n[1 3;3 7]\n[1 2 6 24]\n"},
    {"cumulative_saturates_integers", "c = cumsum(int8([100 100 -50]))",
     "c =\n  1×3 int8 row vector\n   100   127    77\n"},
    {"cumsum_reverse", "disp(mat2str(cumsum([1 2 3], 'reverse')))", "[6 5 3]\n"},
};
INSTANTIATE_TEST_SUITE_P(Cumulative, Numeric, ::testing::ValuesIn(kCumulative), caseName);

// The set functions: sorted or stable values, their index outputs as columns, texts and numbers.
const ScriptCase kSets[] = {
    {"unique_with_indices", "[c, ia, ic] = unique([3 1 3 2]); disp(mat2str(c)), disp(mat2str(ia)), disp(mat2str(ic))",
     "[1 2 3]\n[2;4;1]\n[3;1;3;2]\n"},
    {"unique_stable_texts", "u = unique({'b', 'a', 'b'}, 'stable'), u = unique([\"z\" \"y\" \"z\"])",
     "u =\n  1×2 cell array\n    {'b'}    {'a'}\nu =\n  1×2 string array\n    \"y\"    \"z\"\n"},
    {"unique_of_a_column_and_char", "disp(mat2str(unique([2; 1; 2]))), u = unique('banana')",
     "[1;2]\nu =\n    'abn'\n"},
    {"ismember_numbers_and_texts",
     "[tf, loc] = ismember([1 5 2], [2 1 2]); disp(mat2str(tf)), disp(mat2str(loc)), ismember('b', {'a', 'b'}), disp(mat2str(ismember({'a', 'c'}, 'a')))",
     "[true false true]\n[2 0 1]\nans =\n  logical\n   1\n[true false]\n"},
    {"set_operations",
     "disp(mat2str(setdiff([5 1 3 1], [1]))), disp(mat2str(intersect([1 2 3], [3 1 4]))), disp(mat2str(union([3 1], [2 1]))), disp(mat2str(setdiff([5 1 3], 1, 'stable')))",
     "[3 5]\n[1 3]\n[1 2 3]\n[5 3]\n"},
    {"set_operations_indices",
     "[c, ia, ib] = intersect([4 2 3], [3 4 9]); disp(mat2str(ia)), disp(mat2str(ib)), [c, ia] = setdiff([7 8 9], 8); disp(mat2str(ia))",
     "[3;1]\n[1;2]\n[1;3]\n"},
    {"set_operations_on_texts", "u = union({'b'}, {'a', 'b'}), d = setdiff([\"x\" \"y\"], \"y\")",
     "u =\n  1×2 cell array\n    {'a'}    {'b'}\nd =\n    \"x\"\n"},
};
INSTANTIATE_TEST_SUITE_P(Sets, Numeric, ::testing::ValuesIn(kSets), caseName);

// min and max along a dimension or all elements, with indices; NaN is left out unless 'includenan'.
const ScriptCase kMinMax[] = {
    {"min_max_along_dimensions",
     "[m, k] = max([1 5; 7 2], [], 2); disp(mat2str(m)), disp(mat2str(k)), [m, k] = min([4 2; 1 3], [], 'all')",
     "[5;7]\n[2;1]\nm =\n     1\nk =\n     2\n"},
    {"min_max_nan_flags",
     "max([NaN 2 1]), min([NaN NaN]), min([1 NaN], [], 'includenan'), max([1 NaN; 2 3], [], 1, 'includenan')",
     "ans =\n     2\nans =\n   NaN\nans =\n   NaN\nans =\n     2   NaN\n"},
    {"min_max_keep_integer_class", "m = max(int8([1 -5 3]))", "m =\n  int8\n   3\n"},
};
INSTANTIATE_TEST_SUITE_P(MinMax, Numeric, ::testing::ValuesIn(kMinMax), caseName);

// reshape with sizes as a vector, as arguments and with one []; flips, circular shifts and
// concatenation move the elements of every class.
const ScriptCase kShape[] = {
    {"reshape_forms",
     "disp(mat2str(reshape(1:6, 2, 3))), disp(mat2str(reshape(1:6, [3 2]))), disp(mat2str(reshape(1:6, [], 2))), size(reshape(1:8, 2, [], 2))",
     "[1 3 5;2 4 6]\n[1 4;2 5;3 6]\n[1 4;2 5;3 6]\nans =\n     2     2     2\n"},
    {"reshape_keeps_class", "c = reshape({1, 'a', 2, 'b'}, 2, 2)",
     "c =\n  2×2 cell array\n    {[1]}    {[2]}\n    {'a'}    {'b'}\n"},
    {"flips_and_shifts",
     "disp(mat2str(fliplr([1 2 3]))), disp(mat2str(flipud([1 2; 3 4]))), disp(mat2str(flip([1 2; 3 4], 2))), disp(mat2str(circshift(1:5, 2))), disp(mat2str(circshift(1:5, -1))), disp(mat2str(circshift([1 2; 3 4], 1, 2))), disp(mat2str(circshift([1 2; 3 4], [1 1])))",
     "[3 2 1]\n[3 4;1 2]\n[2 1;4 3]\n[4 5 1 2 3]\n[2 3 4 5 1]\n[2 1;4 3]\n[4 3;2 1]\n"},
    {"flip_of_a_cell", "c = flip({1, 'two'})", "c =\n  1×2 cell array\n    {'two'}    {[1]}\n"},
    {"concatenation_functions",
     "disp(mat2str(horzcat([1 2], 3))), disp(mat2str(vertcat([1 2], [3 4]))), disp(mat2str(cat(1, 1, 2))), c = cat(3, [1 2], [3 4]); size(c), disp(mat2str(c(:, :, 2)))",
     "[1 2 3]\n[1 2;3 4]\n[1;2]\nans =\n     1     2     2\n[3 4]\n"},
    {"cat_takes_the_class_of_integers", "c = cat(3, int8(1), 2.7); class(c), disp(mat2str(c(:)'))",
     "ans =\n    'int8'\n[1 3]\n"},
    {"linspace_forms",
     "disp(mat2str(linspace(0, 1, 5))), size(linspace(1, 2)), size(linspace(1, 2, 0)), class(linspace(single(0), 1, 3))",
     "[0 0.25 0.5 0.75 1]\nans =\n     1   100\nans =\n     1     0\nans =\n    'single'\n"},
    {"full_of_sparse", "disp(mat2str(full(sparse([0 2; 3 0])))), class(full(sparse(logical([1 0]))))",
     "[0 2;3 0]\nans =\n    'logical'\n"},
};
INSTANTIATE_TEST_SUITE_P(Shape, Numeric, ::testing::ValuesIn(kShape), caseName);

// Parts of complex numbers, exponentials and logarithms (complex for negative numbers), power and hypot.
const ScriptCase kElementwise[] = {
    {"elementwise_parts", "real(3 + 4i), imag(3 + 4i), conj(1 - 2i), imag(5), class(real(int8(3)))",
     "ans =\n     3\nans =\n     4\nans =\n   1.0000 + 2.0000i\nans =\n     0\nans =\n    'int8'\n"},
    {"exponential_and_logarithms", "exp(0), log(1), log(0), log2(8), log10(1000), log(-1), log10(-10)",
     "ans =\n     1\nans =\n     0\nans =\n  -Inf\nans =\n     3\nans =\n     3\nans =\n   0.0000 + 3.1416i\nans =\n   1.0000 + 1.3644i\n"},
    {"log2_mantissa_and_exponent", "[f, e] = log2(10)", "f =\n    0.6250\ne =\n     4\n"},
    {"power_and_hypot", "disp(mat2str(power(2, [1 2 3]))), hypot(3, 4), disp(mat2str(hypot([3 5], [4 12])))",
     "[2 4 8]\nans =\n     5\n[5 13]\n"},
};
INSTANTIATE_TEST_SUITE_P(Elementwise, Numeric, ::testing::ValuesIn(kElementwise), caseName);

// The limits of the number classes, and i and j as functions until they are variables.
const ScriptCase kConstants[] = {
    {"integer_limits", "intmax, intmin('int8'), intmax('uint16'), intmin('int64')",
     "ans =\n  int32\n   2147483647\nans =\n  int8\n  -128\nans =\n  uint16\n   65535\nans =\n  int64\n  -9223372036854775808\n"},
    {"float_limits",
     "realmax, realmin, flintmax, flintmax('single'), class(realmax('single')), eps('single'), eps(single(1)), eps(2)",
     "ans =\n   1.7977e+308\nans =\n   2.2251e-308\nans =\n   9.0072e+15\nans =\n  single\n    16777216\nans =\n    'single'\nans =\n  single\n   1.1921e-07\nans =\n  single\n   1.1921e-07\nans =\n   4.4409e-16\n"},
    {"imaginary_unit_functions", "z = 2*i, w = 3 + j, i = 7; i",
     "z =\n   0.0000 + 2.0000i\nw =\n   3.0000 + 1.0000i\ni =\n     7\n"},
    {"nan_inf_with_class", "x = NaN(1, 2, 'single'), class(Inf(2, 'single')), z = zeros(1, 2, 'int8')",
     "x =\n  1×2 single row vector\n   NaN   NaN\nans =\n    'single'\nz =\n  1×2 int8 row vector\n   0   0\n"},
};
INSTANTIATE_TEST_SUITE_P(Constants, Numeric, ::testing::ValuesIn(kConstants), caseName);

// The same seed gives the same numbers; the numbers lie in their ranges and classes.
const ScriptCase kRandom[] = {
    {"random_numbers_repeat_after_rng",
     "rng(5); a = rand(1, 3); rng(5); b = rand(1, 3); isequal(a, b), rng('default'); c = randn(2); rng('default'); isequal(c, randn(2))",
     "ans =\n  logical\n   1\nans =\n  logical\n   1\n"},
    {"random_ranges_and_classes",
     "rng(1); r = rand(1, 1000); all(r > 0 & r < 1), k = randi([3 5], 1, 500); all(k >= 3 & k <= 5 & k == round(k)), isequal(unique(k), [3 4 5]), class(randi(9, 2, 'int16')), class(rand(2, 'single')), size(randn(2, 3))",
     "ans =\n  logical\n   1\nans =\n  logical\n   1\nans =\n  logical\n   1\nans =\n    'int16'\nans =\n    'single'\nans =\n     2     3\n"},
};
INSTANTIATE_TEST_SUITE_P(Random, Numeric, ::testing::ValuesIn(kRandom), caseName);

// find with rows, columns and values.
const ScriptCase kFindOutputs[] = {
    {"find_rows_and_columns",
     "[r, c] = find([0 1; 1 1]); disp(mat2str([r c])), [r, c, v] = find([0 7 0 9]); disp(mat2str([r; c; v]))",
     "[2 1;1 2;2 2]\n[1 1;2 4;7 9]\n"},
};
INSTANTIATE_TEST_SUITE_P(FindOutputs, Numeric, ::testing::ValuesIn(kFindOutputs), caseName);

// A ':' over a dimension with no elements takes the value's extent: new N-D arrays, rows and
// columns; an existing array grows along a third dimension.
const ScriptCase kNdAssignment[] = {
    {"new_array_from_colons",
     "c(:, :, 1) = ones(2); size(c), c(:, :, 2) = 2*ones(2); size(c), x(:, 1) = [1; 2; 3], y(2, :) = [1 2]",
     "ans =\n     2     2\nans =\n     2     2     2\nx =\n     1\n     2\n     3\ny =\n     0     0\n     1     2\n"},
    {"nd_assignment_into_existing",
     "c = zeros(2, 2); c(:, :, 3) = [1 2; 3 4]; size(c), disp(mat2str(c(:, :, 3))), w = zeros(0, 3); w(:, 2) = [1; 2]",
     "ans =\n     2     2     3\n[1 2;3 4]\nw =\n     0     1     0\n     0     2     0\n"},
};
INSTANTIATE_TEST_SUITE_P(NdAssignment, Numeric, ::testing::ValuesIn(kNdAssignment), caseName);

// Classes the functions do not take, and sizes that do not fit, fail with MATLAB's messages.
const ScriptCase kRefusals[] = {
    // Refused before the points are made, as any array past the runner's largest.
    {"cat_past_the_element_cap", "x = ones(1, 2^23); y = cat(3, x, x, x)",
     "Error using cat\nRequested 1×8388608×3 array exceeds the maximum array size of mexrun (16777216 elements).\n"},
    {"linspace_past_the_element_cap", "x = linspace(0, 1, 1e9)",
     "Error using linspace\nRequested 1×1000000000 array exceeds the maximum array size of mexrun (16777216 elements).\n"},
    {"integer_exp", "exp(int8(3))",
     "Check for incorrect argument data type or missing argument in call to function 'exp'.\n"},
    {"integer_log", "log(uint8(3))",
     "Check for incorrect argument data type or missing argument in call to function 'log'.\n"},
    {"reshape_changes_count", "reshape(1:6, 4, 2)",
     "Error using reshape\nNumber of elements must not change. Use [] as one of the size inputs to automatically calculate the appropriate size for that dimension.\n"},
    {"reshape_not_divisible", "reshape(1:6, 4, [])",
     "Error using reshape\nProduct of known dimensions, 4, not divisible into total number of elements, 6.\n"},
    {"reshape_two_unknowns", "reshape(1:6, [], [])",
     "Error using reshape\nSize can only have one unknown dimension.\n"},
    {"cat_mismatch", "cat(3, [1 2], [1 2 3])",
     "Error using cat\nDimensions of arrays being concatenated are not consistent.\n"},
    {"set_of_number_and_cell", "ismember(1, {'a'})",
     "Error using ismember\nInput A of class double and input B of class cell must be cell arrays of character vectors, unless one is a character vector.\n"},
    {"dimension_argument", "cumsum([1 2], 0)",
     "Error using cumsum\nDimension argument must be a positive integer scalar within indexing range.\n"},
};
INSTANTIATE_TEST_SUITE_P(WrongInputs, NumericRefusals, ::testing::ValuesIn(kRefusals), caseName);

}  // namespace
}  // namespace mexrun::testing
