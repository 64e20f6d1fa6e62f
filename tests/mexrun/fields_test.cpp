// Struct fields in scripts: reads (chains, dynamic names, comma-separated lists of struct arrays),
// assignments (making, growing and deleting along a chain), what they show, the errors MATLAB
// raises for them, and regexp's named tokens as structs. Each script against the transcript
// MATLAB gives (format compact) or the error it must raise.

#include <gtest/gtest.h>

#include <string>

#include "ScriptCases.hpp"

namespace mexrun::testing {
namespace {

class FieldAnswers : public ::testing::TestWithParam<ScriptCase> {};
TEST_P(FieldAnswers, MatchMatlab) { expectAnswer(GetParam()); }

class FieldRefusals : public ::testing::TestWithParam<ScriptCase> {};
TEST_P(FieldRefusals, FailAsMatlabFails) { expectRefusal(GetParam()); }

const ScriptCase kReads[] = {
    {"field", "s = struct('a', 1, 'b', 'x'); s.b", "ans =\n    'x'\n"},
    {"field_of_a_field", "s = struct('a', struct('b', 7)); y = s.a.b", "y =\n     7\n"},
    {"field_of_an_element", "s = struct('a', {1, 2, 3}); y = s(2).a", "y =\n     2\n"},
    {"index_into_a_field", "s = struct('a', 10:10:50); y = s.a(3), z = s.a(end)", "y =\n    30\nz =\n    50\n"},
    {"field_of_a_cell_element", "c = {1, struct('x', 4)}; y = c{2}.x", "y =\n     4\n"},
    {"dynamic_name", "s = struct('ab', 3); n = 'ab'; y = s.(n), z = s.(\"ab\")", "y =\n     3\nz =\n     3\n"},
    {"dynamic_names_in_a_loop", "s = struct('p', 1, 'q', 2); f = fieldnames(s); t = 0;\n"
                                "for k = 1:numel(f), t = t + s.(f{k}); end, t",
     "t =\n     3\n"},
    // A struct array's field is a comma-separated list: one value per element.
    {"list_in_brackets", "s = struct('a', {1, 2, 3}); y = [s.a]", "y =\n     1     2     3\n"},
    {"list_in_braces", "s = struct('a', {1, 'x'}); y = {s.a}", "y =\n  1×2 cell array\n    {[1]}    {'x'}\n"},
    {"list_as_arguments", "s = struct('a', {4, 5}); y = max(s.a)", "y =\n     5\n"},
    {"list_of_a_range_of_elements", "s = struct('a', {1, 2, 3}); y = [s(2:3).a]", "y =\n     2     3\n"},
    {"one_variable_takes_the_first", "s = struct('a', {7, 8}); y = s.a", "y =\n     7\n"},
    {"empty_list_in_brackets", "s = struct('a', {}); y = [s.a]", "y =\n     []\n"},
    {"list_shown_as_ans", "s = struct('a', {1, 2}); s.a", "ans =\n     1\nans =\n     2\n"},
    {"field_of_an_error", "try, error('m:id', 'boom'), catch e, y = e.identifier, end", "y =\n    'm:id'\n"},
};
INSTANTIATE_TEST_SUITE_P(Reads, FieldAnswers, ::testing::ValuesIn(kReads), caseName);

const ScriptCase kAssignments[] = {
    {"makes_a_struct", "s.a = 1", "s =\n  struct with fields:\n    a: 1\n"},
    {"adds_fields_in_order", "s.b = 1; s.a = 'x'", "s =\n  struct with fields:\n    b: 1\n    a: 'x'\n"},
    {"replaces_an_empty_double", "s = []; s.a = 2; class(s)", "ans =\n    'struct'\n"},
    {"makes_the_levels_of_a_chain", "s.a.b.c = 5; y = s.a.b.c, isstruct(s.a)",
     "y =\n     5\nans =\n  logical\n   1\n"},
    {"index_into_a_new_field", "s.a.b(3) = 1; y = s.a.b", "y =\n     0     0     1\n"},
    {"keeps_the_other_fields", "s = struct('a', 1, 'b', 2); s.a = 9; y = [s.a s.b]", "y =\n     9     2\n"},
    {"grows_a_struct_array", "s = struct('a', 1); s(3).a = 3; size(s), y = s(2).a",
     "ans =\n     1     3\ny =\n     []\n"},
    {"new_field_on_one_element", "s = struct('a', {1, 2}); s(2).b = 5; y = s(1).b, z = s(2).b",
     "y =\n     []\nz =\n     5\n"},
    {"element_of_a_new_variable", "s(2).a = 1; size(s), isstruct(s)", "ans =\n     1     2\nans =\n  logical\n   1\n"},
    {"append_an_element", "s = struct('a', {1, 2}); s(end+1).a = 3; y = [s.a]", "y =\n     1     2     3\n"},
    {"dynamic_name", "n = 'k'; s.(n) = 4; s.([n 'x']) = 5; y = fieldnames(s)'",
     "y =\n  1×2 cell array\n    {'k'}    {'kx'}\n"},
    {"field_of_a_cell_element", "c = {1, []}; c{2}.x = 1; y = c{2}.x, class(c{1})",
     "y =\n     1\nans =\n    'double'\n"},
    {"cell_grows_for_a_field", "c = {}; c{2}.x = 3; size(c), isempty(c{1})",
     "ans =\n     1     2\nans =\n  logical\n   1\n"},
    {"index_into_a_cell_element", "c = {1, [1 2 3]}; c{2}(2) = 7; y = c{2}", "y =\n     1     7     3\n"},
    {"grow_a_field_at_its_end", "s.v = [1 2]; s.v(end+1) = 3; y = s.v", "y =\n     1     2     3\n"},
    {"delete_elements_of_a_field", "s.v = 1:5; s.v([2 4]) = []; y = s.v", "y =\n     1     3     5\n"},
    {"end_of_the_struct_array", "s = struct('a', {1, 2}); s(end).a = 9; y = [s.a]", "y =\n     1     9\n"},
    {"index_reads_the_variable", "s.v = 1:3; s.v(numel(s.v) + 1) = 4; y = s.v", "y =\n     1     2     3     4\n"},
    // A copy is not changed by a write to the original.
    {"copy_on_write", "s.v = 1:3; t = s; s.v(1) = 0; y = t.v(1), z = s.v(1)", "y =\n     1\nz =\n     0\n"},
    {"several_targets", "[s.r, s.c] = size(ones(2, 3)); y = [s.r s.c]", "y =\n     2     3\n"},
    {"shows_the_whole_variable", "s.a = 1; s.b.c = 2",
     "s =\n  struct with fields:\n    a: 1\n    b: [1×1 struct]\n"},
};
INSTANTIATE_TEST_SUITE_P(Assignments, FieldAnswers, ::testing::ValuesIn(kAssignments), caseName);

const ScriptCase kErrors[] = {
    {"missing_field", "s = struct('a', 1); s.b", "Unrecognized field name \"b\".\n"},
    {"missing_field_of_an_element", "s = struct('a', {1, 2}); s(2).b", "Unrecognized field name \"b\".\n"},
    {"dot_on_a_number", "x = 5; x.a", "Dot indexing is not supported for variables of this type.\n"},
    {"dot_on_a_cell", "c = {1}; c.a", "Dot indexing is not supported for variables of this type.\n"},
    {"dynamic_name_of_a_number", "s = struct('a', 1); s.(1)",
     "Argument to dynamic structure reference must evaluate to a valid field name.\n"},
    {"dynamic_name_of_a_cell", "s = struct('a', 1); s.({'a'})",
     "Argument to dynamic structure reference must evaluate to a valid field name.\n"},
    {"dynamic_name_to_assign", "s.(2) = 1",
     "Argument to dynamic structure reference must evaluate to a valid field name.\n"},
    {"invalid_dynamic_name", "s.('1a') = 1", "Invalid field name \"1a\".\n"},
    {"assign_a_field_of_a_number", "x = 5; x.a = 1",
     "Unable to perform assignment because dot indexing is not supported for variables of this type.\n"},
    {"assign_a_field_of_a_cell_element", "c = {1, 2}; c{2}.x = 1",
     "Unable to perform assignment because dot indexing is not supported for variables of this type.\n"},
    {"assign_a_field_of_a_struct_array", "s = struct('a', {1, 2}); s.a = 1",
     "Scalar structure required for this assignment.\n"},
    {"list_followed_by_indexing", "s = struct('a', {[1 2], [3 4]}); s.a(1)",
     "Intermediate dot '.' indexing produced a comma-separated list with 2 values, but it must produce a "
     "single value when followed by subsequent indexing operations.\n"},
    {"list_followed_by_a_field", "s = struct('a', {struct('b', 1), struct('b', 2)}); s.a.b",
     "Intermediate dot '.' indexing produced a comma-separated list with 2 values, but it must produce a "
     "single value when followed by subsequent indexing operations.\n"},
    {"several_elements_assigned", "s = struct('a', {1, 2}); s(1:2).a = 5",
     "Expected one output from a curly brace or dot indexing expression, but there were 2 results.\n"},
};
INSTANTIATE_TEST_SUITE_P(Errors, FieldRefusals, ::testing::ValuesIn(kErrors), caseName);

TEST(FieldAssignment, AFailedWriteLeavesTheVariableAsItWas) {
    // The write fails deep in the chain, after the levels above it were taken out.
    const Transcript result = runMerged("s.a.v = [1 2];\ntry, s.a.v(1.5) = 1; catch, end\ny = s.a.v\n"
                                        "c = {1};\ntry, c{3}.x(0) = 1; catch, end\nsize(c)\n");
    EXPECT_TRUE(result.ok) << result.text;
    EXPECT_EQ(result.text, "y =\n     1     2\nans =\n     1     1\n");
}

class RegexNames : public RegexCase {};
TEST_P(RegexNames, MatchMatlab) { expectAnswer(GetParam()); }

const ScriptCase kNames[] = {
    {"one_match", "n = regexp('k=v', '(?<key>\\w)=(?<val>\\w)', 'names')",
     "n =\n  struct with fields:\n    key: 'k'\n    val: 'v'\n"},
    {"a_struct_array_over_the_matches", "n = regexp('a1 b2 c3', '(?<l>[a-z])(?<d>\\d)', 'names'); size(n), [n.d]",
     "ans =\n     1     3\nans =\n    '123'\n"},
    {"once_gives_the_first", "n = regexp('a1 b2', '(?<l>[a-z])(?<d>\\d)', 'names', 'once')",
     "n =\n  struct with fields:\n    l: 'a'\n    d: '1'\n"},
    {"in_the_default_order", "[~, ~, ~, ~, ~, nm] = regexp('x9', '(?<n>\\d)'); y = nm.n", "y =\n    '9'\n"},
    {"string_subject_gives_strings", "n = regexp(\"ab\", '(?<first>a)', 'names'); class(n.first)",
     "ans =\n    'string'\n"},
    {"no_match", "n = regexp('abc', '(?<d>\\d)', 'names'); size(n), fieldnames(n)'",
     "ans =\n     0     0\nans =\n  1×1 cell array\n    {'d'}\n"},
};
INSTANTIATE_TEST_SUITE_P(Names, RegexNames, ::testing::ValuesIn(kNames), caseName);

}  // namespace
}  // namespace mexrun::testing
