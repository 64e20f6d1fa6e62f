// Answers MATLAB gives that the runner once got wrong, one table per family: each script
// against its transcript (format compact), or against the error it must raise.

#include <gtest/gtest.h>

#include <string>

#include "ScriptCases.hpp"

namespace mexrun::testing {
namespace {

class Answers : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Answers, MatchMatlab) { expectAnswer(GetParam()); }

class Refusals : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Refusals, FailAsMatlabFails) { expectRefusal(GetParam()); }

// A real operand scales each part of a complex one, and two real operands stay real: no NaN
// appears from an infinite value times a zero imaginary part.
const ScriptCase kInfiniteArithmetic[] = {
    {"inf_times_two", "Inf*2, isreal(Inf*2)", "ans =\n   Inf\nans =\n  logical\n   1\n"},
    {"elementwise_with_inf", "[1 Inf].*2, -Inf.*[1 2]", "ans =\n     2   Inf\nans =\n  -Inf  -Inf\n"},
    {"nan_times_three", "NaN*3", "ans =\n   NaN\n"},
    {"real_times_complex", "2*(Inf+1i)", "ans =\n   Inf + 2.0000i\n"},
    {"complex_over_real", "(Inf+1i)/2", "ans =\n   Inf + 0.5000i\n"},
    {"matrix_product_with_inf", "[Inf 1]*[2;3], [1 2]*[Inf 1; 1 Inf]", "ans =\n   Inf\nans =\n   Inf   Inf\n"},
    {"imaginary_unit_times_inf", "1i*Inf", "ans =\n   NaN + Infi\n"},
    {"integer_times_inf_saturates", "int8(5)*Inf", "ans =\n  int8\n   127\n"},
};
INSTANTIATE_TEST_SUITE_P(InfiniteArithmetic, Answers, ::testing::ValuesIn(kInfiniteArithmetic), caseName);

// A logical array stays logical: values of other classes go in as logicals.
const ScriptCase kLogicalAssignment[] = {
    {"fraction_becomes_true", "x = logical([1 0]); x(2) = 2.7", "x =\n  1×2 logical array\n   1   1\n"},
    {"growth_keeps_logical", "x = false(1, 0); x(3) = 2", "x =\n  1×3 logical array\n   0   0   1\n"},
    {"several_values", "x = true(1, 3); x(1:2) = [0 5]", "x =\n  1×3 logical array\n   0   1   1\n"},
    {"single_and_integer", "x = true(2); x(1, 2) = single(0); x(2, 1) = int8(-3); x, class(x)",
     "x =\n  2×2 logical array\n   1   0\n   1   1\nans =\n    'logical'\n"},
};
INSTANTIATE_TEST_SUITE_P(LogicalAssignment, Answers, ::testing::ValuesIn(kLogicalAssignment), caseName);

const ScriptCase kLogicalAssignmentRefusals[] = {
    {"nan", "x = logical([1 0]); x(2) = NaN", "NaN's cannot be converted to logicals.\n"},
    {"nan_among_values", "x = true(1, 2); x(1:2) = [1 NaN]", "NaN's cannot be converted to logicals.\n"},
    {"char", "x = true; x(2) = 'a'", "Conversion to logical from char is not possible.\n"},
    {"complex", "x = true; x(2) = 1i", "Complex values cannot be converted to logicals.\n"},
};
INSTANTIATE_TEST_SUITE_P(LogicalAssignment, Refusals, ::testing::ValuesIn(kLogicalAssignmentRefusals), caseName);

// x(...) = [] deletes along the one index that is not ':', and an index that selects nothing
// leaves the array as it was.
const ScriptCase kDeletionShapes[] = {
    {"column_of_a_scalar", "x = 7; x(:, 1) = []; size(x)", "ans =\n     1     0\n"},
    {"row_of_a_scalar", "x = 7; x(1, :) = []; size(x)", "ans =\n     0     1\n"},
    {"every_row", "x = ones(2, 3); x(1:2, :) = []; size(x)", "ans =\n     0     3\n"},
    {"every_column", "x = ones(2, 3); x(:, 1:3) = []; size(x)", "ans =\n     2     0\n"},
    {"all_colons", "x = ones(2, 3); x(:, :) = []; size(x)", "ans =\n     0     3\n"},
    {"nothing_linear", "x = ones(2); x([]) = []; size(x), x = ones(2); x(false(2)) = []; size(x)",
     "ans =\n     2     2\nans =\n     2     2\n"},
    {"nothing_of_a_scalar", "x = 5; x([]) = []", "x =\n     5\n"},
    {"nothing_by_subscripts", "x = ones(2, 3); x([], :) = []; size(x), x([], 1) = []; size(x)",
     "ans =\n     2     3\nans =\n     2     3\n"},
    {"linear_from_a_matrix", "x = [1 3; 2 4]; x(1) = []", "x =\n     2     3     4\n"},
    {"linear_from_a_column", "x = [1; 2; 3]; x(2) = []", "x =\n     1\n     3\n"},
    {"repeated_index", "x = [1 2 3; 4 5 6]; x(:, [1 1]) = []", "x =\n     2     3\n     5     6\n"},
    {"page_of_three_dimensions", "x = ones(2, 2, 2); x(:, :, 1) = []; size(x)", "ans =\n     2     2\n"},
};
INSTANTIATE_TEST_SUITE_P(DeletionShapes, Answers, ::testing::ValuesIn(kDeletionShapes), caseName);

const ScriptCase kDeletionRefusals[] = {
    {"two_indices_that_keep_something", "x = ones(3); x(1:2, 2) = []",
     "A null assignment can have only one non-colon index.\n"},
    {"two_explicit_indices_of_a_scalar", "x = 7; x(1, 1) = []",
     "A null assignment can have only one non-colon index.\n"},
};
INSTANTIATE_TEST_SUITE_P(DeletionShapes, Refusals, ::testing::ValuesIn(kDeletionRefusals), caseName);

// x(mask) indexes as x(find(mask)) does: a vector keeps its orientation; a matrix gives a row
// for a row mask and a column for any other mask.
const ScriptCase kMaskShapes[] = {
    {"row_mask_of_a_matrix", "x = [1 2 3; 4 5 6]; x(logical([1 0 1]))", "ans =\n     1     2\n"},
    {"column_mask_of_a_matrix", "x = [1 2 3; 4 5 6]; x(logical([1; 0; 1]))", "ans =\n     1\n     2\n"},
    {"matrix_mask_of_a_matrix", "x = [1 2 3; 4 5 6]; x(x > 2)", "ans =\n     4\n     5\n     3\n     6\n"},
    {"column_mask_of_a_row", "x = 1:4; x(logical([1; 0; 1]))", "ans =\n     1     3\n"},
    {"row_mask_of_a_column", "x = (1:4)'; x(logical([0 1 1]))", "ans =\n     2\n     3\n"},
    {"empty_masks_of_a_matrix", "x = [1 2; 3 4]; size(x(false(1, 2))), size(x(false(2)))",
     "ans =\n     1     0\nans =\n     0     1\n"},
};
INSTANTIATE_TEST_SUITE_P(MaskShapes, Answers, ::testing::ValuesIn(kMaskShapes), caseName);

// strrep replaces every match strfind finds, overlapping ones too.
const ScriptCase kOverlappingReplacement[] = {
    {"overlap_of_two", "strrep('aaa', 'aa', 'b')", "ans =\n    'bb'\n"},
    {"runs_of_matches", "strrep('abc 2 def 22 ghi 222 jkl 2222', '22', '*')",
     "ans =\n    'abc 2 def * ghi ** jkl ***'\n"},
    {"apart", "strrep('abcab', 'ab', 'X')", "ans =\n    'XcX'\n"},
    {"removed_overlap", "strrep('xaaay', 'aa', '')", "ans =\n    'xy'\n"},
    {"string", "strrep(\"aaaa\", \"aa\", \"b\")", "ans =\n    \"bbb\"\n"},
    {"longer_replacement", "strrep('aaa', 'a', 'bb')", "ans =\n    'bbbbbb'\n"},
};
INSTANTIATE_TEST_SUITE_P(OverlappingReplacement, Answers, ::testing::ValuesIn(kOverlappingReplacement), caseName);

// mat2str names the class only when asked with 'class', and any precision gives the digits the
// value has.
const ScriptCase kMat2str[] = {
    {"integer_without_class", "mat2str(int8(-5)), mat2str(uint16([256 512]))",
     "ans =\n    '-5'\nans =\n    '[256 512]'\n"},
    {"integer_with_class", "mat2str(int8(-5), 'class'), mat2str(uint16([256 512]), 'class')",
     "ans =\n    'int8(-5)'\nans =\n    'uint16([256 512])'\n"},
    {"single_without_and_with_class", "mat2str(single(1.5)), mat2str(single(1.5), 'class')",
     "ans =\n    '1.5'\nans =\n    'single(1.5)'\n"},
    {"precision_and_class", "mat2str([3.1416 2.7183], 3), mat2str(pi, 4, 'class')",
     "ans =\n    '[3.14 2.72]'\nans =\n    'double(3.142)'\n"},
    {"logical", "mat2str([true false]), mat2str(true, 'class')", "ans =\n    '[true false]'\nans =\n    'true'\n"},
    {"every_digit_of_the_double", "mat2str(0.1, 60), mat2str(2^70, 100)",
     "ans =\n    '0.1000000000000000055511151231257827021181583404541015625'\nans =\n    '1180591620717411303424'\n"},
};
INSTANTIATE_TEST_SUITE_P(Mat2str, Answers, ::testing::ValuesIn(kMat2str), caseName);

// sqrt of a negative number is imaginary, -Inf included; single stays single, in sqrt and mean.
const ScriptCase kRootsAndMeans[] = {
    {"root_of_minus_inf", "sqrt(-Inf)", "ans =\n   0.0000 + Infi\n"},
    {"root_of_a_negative_is_exactly_imaginary", "sqrt(-4) == 2i", "ans =\n  logical\n   1\n"},
    {"roots_of_mixed_signs", "sqrt([4 -9])", "ans =\n   2.0000 + 0.0000i   0.0000 + 3.0000i\n"},
    {"root_of_single", "class(sqrt(single(2))), class(sqrt(single(-1)))", "ans =\n    'single'\nans =\n    'single'\n"},
    {"root_of_complex", "sqrt(2i)", "ans =\n   1.0000 + 1.0000i\n"},
    {"root_of_char_and_logical", "sqrt('a'), sqrt(true)", "ans =\n    9.8489\nans =\n     1\n"},
    {"mean_of_single", "m = mean(single([1 2])), class(mean(single([1 2; 3 4]), 2))",
     "m =\n  single\n    1.5000\nans =\n    'single'\n"},
    {"mean_of_others_is_double", "class(mean(int8([1 2]))), class(mean([true false])), class(mean('ab'))",
     "ans =\n    'double'\nans =\n    'double'\nans =\n    'double'\n"},
};
INSTANTIATE_TEST_SUITE_P(RootsAndMeans, Answers, ::testing::ValuesIn(kRootsAndMeans), caseName);

const ScriptCase kRootRefusals[] = {
    {"root_of_an_integer", "sqrt(uint8(3))",
     "Check for incorrect argument data type or missing argument in call to function 'sqrt'.\n"},
    {"identifier_of_the_refusal", "try, sqrt(int32(4)), catch ME, disp(ME.identifier), end\nsqrt(int8(-1))",
     "MATLAB:UndefinedFunction\nCheck for incorrect argument data type or missing argument in call to function "
     "'sqrt'.\n"},
};
INSTANTIATE_TEST_SUITE_P(RootsAndMeans, Refusals, ::testing::ValuesIn(kRootRefusals), caseName);

// Hexadecimal and binary literals: the class the suffix names, or the smallest unsigned class
// that holds the value; a signed suffix reads the bits in two's complement; integer arithmetic
// saturates in that class.
const ScriptCase kIntegerLiterals[] = {
    {"smallest_unsigned_class", "x = 0x1F\nclass(0x100), class(0x10000), class(0x100000000)",
     "x =\n  uint8\n   31\nans =\n    'uint16'\nans =\n    'uint32'\nans =\n    'uint64'\n"},
    {"suffixes_and_two_complement", "disp(0xFFs8), disp(0b101s16), disp(class(0b101s16)), disp(0x7Fs8 + 1)",
     "  -1\n   5\nint16\n   127\n"},
    {"widest_values", "disp(0xFFFFFFFFFFFFFFFF), disp(0x8000000000000000s64)",
     "   18446744073709551615\n  -9223372036854775808\n"},
    {"in_expressions", "v = [0x01 0x02] * 2, isequal(0b1111, 15)",
     "v =\n  1×2 uint8 row vector\n   2   4\nans =\n  logical\n   1\n"},
};
INSTANTIATE_TEST_SUITE_P(HexAndBinaryLiterals, Answers, ::testing::ValuesIn(kIntegerLiterals), caseName);

// A caught error is a value of class MException: copied, kept in cells, cleared and shown
// like any other.
const ScriptCase kCaughtErrors[] = {
    {"class_and_copies",
     "try, error('a:b', 'boom %d', 3), catch ME, end\nclass(ME), isa(ME, 'MException')\ne2 = ME; clear ME\n"
     "disp(e2.message), c = {e2}; disp(c{1}.identifier), exist('ME')",
     "ans =\n    'MException'\nans =\n  logical\n   1\nboom 3\na:b\nans =\n     0\n"},
    {"a_new_error_replaces_the_value", "x = 5;\ntry, error('first'), catch x, end\ndisp(x.message)\n"
     "try, error('k:l', 'second'); catch x, end\ndisp(class(x)), disp(x.identifier), disp(x.message)",
     "first\nMException\nk:l\nsecond\n"},
    {"causes_and_report", "try, error('m:n', 'why'), catch ME, end\nME.cause, getReport(ME)",
     "ans =\n  0×0 empty cell array\nans =\n    'why'\n"},
    {"rethrow_of_a_copy", "try, error('p:q', 'again'), catch ME, end\nkept = {ME};\n"
     "try, rethrow(kept{1}), catch other, disp(other.identifier), disp(other.message), end",
     "p:q\nagain\n"},
};
INSTANTIATE_TEST_SUITE_P(CaughtErrors, Answers, ::testing::ValuesIn(kCaughtErrors), caseName);

const ScriptCase kCaughtErrorRefusals[] = {
    {"unknown_property", "try, error('x'), catch ME, end\nME.nothing",
     "Unrecognized property 'nothing' for class 'MException'.\n"},
    {"rethrow_of_a_number", "rethrow(3)", "Undefined function 'rethrow' for input arguments of type 'double'.\n"},
};
INSTANTIATE_TEST_SUITE_P(CaughtErrors, Refusals, ::testing::ValuesIn(kCaughtErrorRefusals), caseName);

// Double scalars are computed and written over a variable's element in place: a copy made
// before (another variable, a cell element, the loop variable kept) keeps its own value, and
// other classes keep their own arithmetic.
const ScriptCase kScalarsInPlace[] = {
    {"copies_keep_their_value", "x = 5; y = x; x = x * 2 + 1; disp([x y])", "    11     5\n"},
    {"loop_variable_kept_in_cells", "for i = 1:3, c{i} = i; s = i; end\ndisp([c{:}]), disp(s)", "     1     2     3\n     3\n"},
    {"ieee_results", "a = 0.1 + 0.2; disp(a == 0.3), b = 3; b = -b / 0, z = -0 * 1; disp(1 / z)",
     "   0\nb =\n  -Inf\n  -Inf\n"},
    {"integers_saturate", "x = int8(100); x = x + 100, y = 2; y = y + int8(1); class(y)",
     "x =\n  int8\n   127\nans =\n    'int8'\n"},
    {"complex_and_logical_stay", "z = 1i; z = z * 2, t = true; t = t + 1; class(t)",
     "z =\n   0.0000 + 2.0000i\nans =\n    'double'\n"},
};
INSTANTIATE_TEST_SUITE_P(ScalarsInPlace, Answers, ::testing::ValuesIn(kScalarsInPlace), caseName);

// sprintf takes a char matrix in column order, %s takes the rest of a text, and %x and %o of a
// value no unsigned 64-bit integer holds fall back to %e.
const ScriptCase kSprintf[] = {
    {"char_matrix_in_column_order", "sprintf('%c %c %s', repmat('blah', 2, 1))", "ans =\n    'b b llaahh'\n"},
    {"char_matrix_as_one_text", "sprintf('%s', ['ab'; 'cd']), sprintf('%d,', ['ab'; 'cd'])",
     "ans =\n    'acbd'\nans =\n    '97,99,98,100,'\n"},
    {"rest_of_a_text", "sprintf('%c|%s|', 'abc', 'de')", "ans =\n    'a|bc|d|e|'\n"},
    {"texts_after_an_empty_one", "sprintf('%d|', '', 'ab')", "ans =\n    '97|98|'\n"},
    {"hex_and_octal_beyond_64_bits", "sprintf('%x %o', 2^64, 2^70)", "ans =\n    '1.844674e+19 1.180592e+21'\n"},
    {"hex_within_64_bits", "sprintf('%X|%x|%o', 2^64 - 2^11, uint64(18446744073709551615), uint64(8))",
     "ans =\n    'FFFFFFFFFFFFF800|ffffffffffffffff|10'\n"},
};
INSTANTIATE_TEST_SUITE_P(Sprintf, Answers, ::testing::ValuesIn(kSprintf), caseName);

// A range of more elements than any MATLAB array holds is refused, never silently empty.
const ScriptCase kRangeRefusals[] = {
    {"huge_end", "x = 1:1e20", "Maximum variable size allowed by the program is exceeded.\n"},
    {"loop_over_a_huge_range", "for i = 1:1e20, disp(i), end",
     "Maximum variable size allowed by the program is exceeded.\n"},
    {"tiny_step", "x = 0:1e-300:1", "Maximum variable size allowed by the program is exceeded.\n"},
    {"infinite_end", "x = 1:Inf", "Maximum variable size allowed by the program is exceeded.\n"},
    {"past_the_runner_cap", "x = 1:1e9",
     "Requested 1×1000000000 array exceeds the maximum array size of mexrun (16777216 elements).\n"},
};
INSTANTIATE_TEST_SUITE_P(Ranges, Refusals, ::testing::ValuesIn(kRangeRefusals), caseName);

// After a keyword a quote opens a char vector.
const ScriptCase kTextAfterKeywords[] = {
    {"if", "if 'a', disp(1), end", "     1\n"},
    {"switch_and_case", "switch 'abc', case 'abc', disp(2), end", "     2\n"},
    {"while", "while 'a', disp(3), break, end", "     3\n"},
    {"elseif", "if false, elseif 'b', disp(4), end", "     4\n"},
    {"end_inside_an_index_is_a_value", "x = [1 2 3]; y = x(end)'", "y =\n     3\n"},
};
INSTANTIATE_TEST_SUITE_P(TextAfterKeywords, Answers, ::testing::ValuesIn(kTextAfterKeywords), caseName);

// MATLAB indexes names, fields and brace-indexed elements only, and nothing after a parenthesised
// index: the rest is a syntax error, so the script runs nothing.
class IndexingSyntax : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(IndexingSyntax, IsRefusedBeforeAnythingRuns) {
    const ScriptCase& c = GetParam();
    const Transcript result = runMerged("disp('ran')\n" + std::string(c.script), false, "t.m");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, c.transcript) << c.script;
}

const ScriptCase kIndexingSyntax[] = {
    {"parenthesised_range", "a = 1; b = 5; (a:b)(2:end)",
     "Error: File: t.m Line: 2 Column: 20\nInvalid array indexing.\n"},
    {"parenthesised_name", "x = 1:3; (x)(2)", "Error: File: t.m Line: 2 Column: 13\nInvalid array indexing.\n"},
    {"literal", "x = [1 2 3](2)", "Error: File: t.m Line: 2 Column: 12\nInvalid array indexing.\n"},
    {"transpose", "x = 1:3; y = x'(1)", "Error: File: t.m Line: 2 Column: 16\nInvalid array indexing.\n"},
    {"index_of_an_index", "x = 1:3; x(1)(1)",
     "Error: File: t.m Line: 2 Column: 14\nIndexing with parentheses '()' must appear as the last operation of a "
     "valid indexing expression.\n"},
    {"index_of_a_call", "zeros(2)(1)",
     "Error: File: t.m Line: 2 Column: 9\nIndexing with parentheses '()' must appear as the last operation of a "
     "valid indexing expression.\n"},
    {"brace_after_parentheses", "c = {1}; c(1){1}",
     "Error: File: t.m Line: 2 Column: 14\nIndexing with parentheses '()' must appear as the last operation of a "
     "valid indexing expression.\n"},
};
INSTANTIATE_TEST_SUITE_P(Parsing, IndexingSyntax, ::testing::ValuesIn(kIndexingSyntax), caseName);

const ScriptCase kIndexingThatRuns[] = {
    {"element_of_a_cell", "c = {1:3}; c{1}(2)", "ans =\n     2\n"},
    {"cell_in_a_cell", "c = {{5}}; c{1}{1}", "ans =\n     5\n"},
};
INSTANTIATE_TEST_SUITE_P(Parsing, Answers, ::testing::ValuesIn(kIndexingThatRuns), caseName);

// Values are copied on assignment: writing one copy, in place or by growth, leaves the others
// as they were; a range ends on its last value exactly and a loop over it sees the same values.
const ScriptCase kValueCopies[] = {
    {"write_after_copy", "a = [1 2 3]; b = a; b(2) = 5; a, b", "a =\n     1     2     3\nb =\n     1     5     3\n"},
    {"growth_after_copy", "a = [1 2]; b = a; b(end+1) = 3; a, b", "a =\n     1     2\nb =\n     1     2     3\n"},
    {"append_after_copy", "s = 'ab'; t = s; t = [t 'c']; s, t", "s =\n    'ab'\nt =\n    'abc'\n"},
    {"cell_holding_itself", "c = {1}; c{2} = c; class(c{2}), numel(c{2})",
     "ans =\n    'cell'\nans =\n     1\n"},
    {"append_of_another_class", "s = 'a'; s = [s 66], class(s)", "s =\n    'aB'\nans =\n    'char'\n"},
    {"append_of_a_column", "v = [1 2]; v = [v; 3 4]", "v =\n     1     2\n     3     4\n"},
    {"integer_array_takes_a_double", "v = int8([1 2]); v(2) = 300, v(3) = -1.5",
     "v =\n  1×2 int8 row vector\n     1   127\nv =\n  1×3 int8 row vector\n     1   127    -2\n"},
    {"range_ends_on_its_last_value", "x = 0:0.1:0.3; x(end) == 0.3", "ans =\n  logical\n   1\n"},
    {"loop_over_a_range_ends_on_it", "for x = 0:0.1:0.3, end, x == 0.3, class(x)",
     "ans =\n  logical\n   1\nans =\n    'double'\n"},
    {"loop_over_an_integer_range", "for k = int8(1):3, end, k, class(k)", "k =\n  int8\n   3\nans =\n    'int8'\n"},
    {"loop_over_an_empty_range", "k = 7; for k = 1:0, end, k", "k =\n     7\n"},
};
INSTANTIATE_TEST_SUITE_P(ValueCopies, Answers, ::testing::ValuesIn(kValueCopies), caseName);

// x(i) and x(i, j) with real double scalar subscripts are read and written where the element is,
// without index values: they must give what indexing in general gives, errors included, and
// leave other classes, growth and computed subscripts to their own rules.
const ScriptCase kElementsBySubscripts[] = {
    {"two_subscripts_read", "x = [1 2 3; 4 5 6]; s = x(2,3) + x(1,2)", "s =\n     8\n"},
    {"computed_subscript_read", "v = 10:10:50; k = 2; s = v(k+1) * 2 - v(1)", "s =\n    50\n"},
    {"other_class_keeps_its_arithmetic", "u = int8([1 2 3]); s = u(2) + 1; class(s)", "ans =\n    'int8'\n"},
    {"two_subscripts_write", "z = zeros(2); z(2,1) = 5", "z =\n     0     0\n     5     0\n"},
    {"element_as_its_own_subscript", "w = [2 1]; w(w(1)) = 5", "w =\n     2     5\n"},
    {"write_past_both_extents_grows", "g = 1:3; g(2,4) = 9",
     "g =\n     1     2     3     0\n     0     0     0     9\n"},
    {"end_of_each_subscript", "x = [1 2; 3 4; 5 6]; s = x(end, 1) * 10 + x(1, end)", "s =\n    52\n"},
    {"end_of_the_inner_index", "v = [10 20 30]; w = [1 3 2]; s = v(w(end)) + v(end - 2)", "s =\n    30\n"},
    {"end_in_a_written_subscript", "g = [1 2; 3 4]; g(end, end + 1) = 9",
     "g =\n     1     2     0\n     3     4     9\n"},
};
INSTANTIATE_TEST_SUITE_P(ElementsBySubscripts, Answers, ::testing::ValuesIn(kElementsBySubscripts), caseName);

const ScriptCase kElementRefusals[] = {
    {"read_past_the_end", "v = [1 2]; s = v(3) + 1",
     "Index exceeds the number of array elements. Index must not exceed 2.\n"},
    {"read_past_a_column", "x = ones(2); s = x(2,3) * 2",
     "Index in position 2 exceeds array bounds. Index must not exceed 2.\n"},
    {"write_at_a_fraction", "v = [1 2]; v(1.5) = 3", "Array indices must be positive integers or logical values.\n"},
    {"write_at_zero", "x = ones(2); x(0,1) = 3", "Array indices must be positive integers or logical values.\n"},
};
INSTANTIATE_TEST_SUITE_P(ElementsBySubscripts, Refusals, ::testing::ValuesIn(kElementRefusals), caseName);

// A MEX file's error keeps its identifier: AdapterProbe(int32(2)) throws a MATLAB error
// "probe:direct" with the message "raised directly".
Transcript runWithProbe(const std::string& script) { return runWithTestMex("AdapterProbe", script); }

TEST(MexErrors, KeepTheirIdentifier) {
    const Transcript caught =
        runWithProbe("try, AdapterProbe(int32(2)), catch ME, disp(ME.identifier), disp(ME.message), end");
    EXPECT_TRUE(caught.ok) << caught.text;
    EXPECT_EQ(caught.text, "probe:direct\nraised directly\n");

    const Transcript rethrown = runWithProbe(
        "try, AdapterProbe(int32(2)), catch ME, end\ntry, rethrow(ME), catch again, disp(again.identifier), end");
    EXPECT_TRUE(rethrown.ok) << rethrown.text;
    EXPECT_EQ(rethrown.text, "probe:direct\n");

    const Transcript uncaught = runWithProbe("AdapterProbe(int32(2))");
    EXPECT_FALSE(uncaught.ok);
    EXPECT_EQ(uncaught.text, "Error using AdapterProbe\nraised directly\n");
}

// A MEX function called again with the same small argument (a scalar, a short char row) is handed
// the array made for the last call; any other argument gets an array of its own. Each call must
// see the value it was given, whether the one before had the same or not.
TEST(MexArguments, EachCallSeesItsOwnValues) {
    const Transcript texts = runMerged(
        "for c = int32([0 1 1 -1 0 -1]), disp(KVX_ErrorToString(c)), end\n"
        "disp(KVX_ErrorToString(int32(7))), disp(KVX_ErrorToString(int32(7)))");
    EXPECT_TRUE(texts.ok) << texts.text;
    EXPECT_EQ(texts.text,
              "No error\nUnknown error code 1\nUnknown error code 1\nUnknown error code -1\nNo error\n"
              "Unknown error code -1\nUnknown error code 7\nUnknown error code 7\n");

    const Transcript messages = runWithProbe(
        "m = {'one', 'one', 'two', 'one', repmat('x', 1, 70), repmat('x', 1, 70), 'x'};\n"
        "for k = 1:numel(m), try, AdapterProbe(int32(1), m{k}), catch e, disp(numel(e.message)), disp(e.message(1)), end, end");
    EXPECT_TRUE(messages.ok) << messages.text;
    EXPECT_EQ(messages.text, "     3\no\n     3\no\n     3\nt\n     3\no\n    70\nx\n    70\nx\n     1\nx\n");
}

// String results are moved out of the arrays a MEX function hands back when nothing else holds
// them. AdapterProbe(int32(12), text) keeps text and returns it in every output slot, on this
// call and the later ones: each result must be whole however many hold the array.
TEST(MexResults, AResultTheFunctionKeepsStaysWhole) {
    const Transcript texts = runWithProbe(
        "a = AdapterProbe(int32(12), \"kept text\"); b = AdapterProbe(int32(12));\n"
        "[c, d] = AdapterProbe(int32(12)); AdapterProbe(int32(12)); e = ans;\n"
        "disp([a b c d e]), disp(class(e))");
    EXPECT_TRUE(texts.ok) << texts.text;
    EXPECT_EQ(texts.text, "    \"kept text\"    \"kept text\"    \"kept text\"    \"kept text\"    \"kept text\"\n"
                          "string\n");
}

// A short string result equal to the function's last one shares that one's elements: writing
// into one of the values must leave the other, and the next result, as they were.
TEST(MexResults, EqualResultsStaySeparateValues) {
    const Transcript texts = runMerged(
        "a = KVX_ErrorToString(int32(0)); b = KVX_ErrorToString(int32(0)); a(1) = \"changed\";\n"
        "c = KVX_ErrorToString(int32(0)); b(2) = \"more\"; d = KVX_ErrorToString(int32(0));\n"
        "disp(a), disp(b), disp(c), disp(d), disp(KVX_ErrorToString(int32(1))), disp(KVX_ErrorToString(int32(0)))");
    EXPECT_TRUE(texts.ok) << texts.text;
    EXPECT_EQ(texts.text,
              "changed\n    \"No error\"    \"more\"\nNo error\nNo error\nUnknown error code 1\nNo error\n");
}

// which names what a call runs, in the order a call looks; tic with an output is a timer of its
// own; clock and etime count the calendar; pwd is the current folder.
const ScriptCase kWhichAndTime[] = {
    {"which_variable", "x = 1; which x\nw = which('x')", "x is a variable.\nw =\n    'variable'\n"},
    {"which_builtin", "which disp\nw = which('disp')", "built-in (mexrun/disp)\nw =\n    'built-in (mexrun/disp)'\n"},
    {"which_nothing", "which nosuch_name\nw = which('nosuch_name'); size(w), class(w)",
     "'nosuch_name' not found.\nans =\n     0     0\nans =\n    'char'\n"},
    // KVX_OpenS has a help text KVX_OpenS.m beside its MEX file: the MEX file is what runs.
    {"which_mex_file_before_its_help_text",
     "w = which('KVX_OpenS'); disp(contains(w, 'KVX_OpenS')), disp(endsWith(w, '.m')), exist(w, 'file')",
     "   1\n   0\nans =\n     2\n"},
    {"which_script", "w = which('Contents'); disp(endsWith(w, 'Contents.m')), exist(w, 'file')",
     "   1\nans =\n     2\n"},
    {"tic_with_an_output_is_uint64", "t = tic; class(t), size(t), e = toc(t); disp(e >= 0 && e < 60)",
     "ans =\n    'uint64'\nans =\n     1     1\n   1\n"},
    // t = tic leaves the stopwatch as it was: toc still counts from the tic before the pause.
    {"timer_leaves_the_stopwatch", "tic; pause(0.1); t = tic; e = toc; e2 = toc(t); disp(e >= 0.1), disp(e2 < e)",
     "   1\n   1\n"},
    {"clock_is_a_date_vector",
     "c = clock; size(c), disp(c(1) >= 2024 && c(2) >= 1 && c(2) <= 12 && c(3) >= 1 && c(6) < 61)",
     "ans =\n     1     6\n   1\n"},
    {"etime_across_a_year", "etime([2024 1 1 0 0 0], [2023 12 31 23 59 0])", "ans =\n    60\n"},
    {"etime_across_a_leap_day", "etime([2024 3 1 0 0 0], [2024 2 28 0 0 0])", "ans =\n      172800\n"},
    {"etime_carries_months_over", "etime([2024 13 1 0 0 0], [2025 1 1 0 0 0])", "ans =\n     0\n"},
    {"etime_of_clock_is_small", "c = clock; e = etime(clock, c); disp(e >= 0 && e < 60)", "   1\n"},
    {"pwd_is_a_folder", "p = pwd; class(p), exist(p, 'dir')", "ans =\n    'char'\nans =\n     7\n"},
};
INSTANTIATE_TEST_SUITE_P(WhichAndTime, Answers, ::testing::ValuesIn(kWhichAndTime), caseName);

const ScriptCase kTimeRefusals[] = {
    {"toc_without_tic", "t = tic; toc",
     "Error using toc\nYou must call TIC without an output argument before calling TOC without an input.\n"},
    {"toc_of_a_double", "toc(5)", "Error using toc\nThe timer value must be a uint64 scalar that tic returned.\n"},
    {"etime_of_a_short_vector", "etime([1 2 3], clock)",
     "Error using etime\nEach input must be a date vector of six elements, as clock returns.\n"},
};
INSTANTIATE_TEST_SUITE_P(TimeRefusals, Refusals, ::testing::ValuesIn(kTimeRefusals), caseName);

// CLASS.empty of a class name that is no variable: a 0×0 array of the class.
const ScriptCase kEmptyOfClass[] = {
    {"string_empty", "s = string.empty; class(s), size(s)", "ans =\n    'string'\nans =\n     0     0\n"},
    {"double_and_int_empty", "class(double.empty), class(uint16.empty), isempty(int8.empty)",
     "ans =\n    'double'\nans =\n    'uint16'\nans =\n  logical\n   1\n"},
    {"cell_logical_char_empty", "class(cell.empty), class(logical.empty), class(char.empty)",
     "ans =\n    'cell'\nans =\n    'logical'\nans =\n    'char'\n"},
};
INSTANTIATE_TEST_SUITE_P(EmptyOfClass, Answers, ::testing::ValuesIn(kEmptyOfClass), caseName);

const ScriptCase kEmptyOfClassRefusals[] = {
    {"a_variable_named_as_a_class", "string = 3; string.empty", "Dot indexing is not supported for variables of this type.\n"},
};
INSTANTIATE_TEST_SUITE_P(EmptyOfClass, Refusals, ::testing::ValuesIn(kEmptyOfClassRefusals), caseName);

}  // namespace
}  // namespace mexrun::testing
