// Struct arrays: the values layer's operations (fields, indexing, assignment, concatenation,
// equality, copy on write), the struct builtins and display through scripts, and structs passed
// to a MEX file and back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mexrun/values/ArrayClass.hpp"
#include "mexrun/values/Concatenate.hpp"
#include "mexrun/values/Indexing.hpp"
#include "mexrun/values/Numeric.hpp"
#include "mexrun/values/RunError.hpp"
#include "mexrun/values/StructArray.hpp"
#include "ScriptCases.hpp"

namespace mexrun::testing {
namespace {

double scalarOf(const Value& v) { return readNumbers(v).re.at(0).toDouble(); }

// A 1×n struct with fields a = k and b = 10 k for element k (from 1).
Value numbered(std::size_t n) {
    Value s = emptyFieldsStruct({1, n}, {"a", "b"});
    for (std::size_t k = 0; k < n; ++k) {
        setField(s, k, "a", Value::scalar(static_cast<double>(k + 1)));
        setField(s, k, "b", Value::scalar(10.0 * static_cast<double>(k + 1)));
    }
    return s;
}

std::vector<double> fieldAcross(const Value& s, const std::string& name) {
    std::vector<double> out;
    for (std::size_t k = 0; k < s.getNumberOfElements(); ++k) {
        out.push_back(scalarOf(getField(s, k, name)));
    }
    return out;
}

bool sameValue(const Value& a, const Value& b) {
    if (a.getType() == ArrayType::STRUCT) {
        return equalStructs(a, b, sameValue);
    }
    if (a.getType() != b.getType() || a.getDimensions() != b.getDimensions()) {
        return false;
    }
    const Numbers x = readNumbers(a);
    const Numbers y = readNumbers(b);
    for (std::size_t i = 0; i < x.re.size(); ++i) {
        if (x.re[i].toDouble() != y.re[i].toDouble()) {
            return false;
        }
    }
    return true;
}

TEST(StructValues, FieldsAreAddedRemovedAndReorderedForEveryElement) {
    Value s = numbered(3);
    setField(s, 1, "c", Value::scalar(7));
    EXPECT_EQ(s.fieldNames(), (FieldNames{"a", "b", "c"}));
    EXPECT_TRUE(getField(s, 0, "c").isEmpty());
    EXPECT_EQ(scalarOf(getField(s, 1, "c")), 7);
    EXPECT_EQ(fieldAcross(s, "b"), (std::vector<double>{10, 20, 30}));

    removeField(s, "a");
    EXPECT_EQ(s.fieldNames(), (FieldNames{"b", "c"}));
    EXPECT_EQ(fieldAcross(s, "b"), (std::vector<double>{10, 20, 30}));
    EXPECT_THROW(getField(s, 0, "a"), RunError);
    EXPECT_THROW(removeField(s, "a"), RunError);

    const Value r = reorderFields(s, {1, 0});
    EXPECT_EQ(r.fieldNames(), (FieldNames{"c", "b"}));
    EXPECT_EQ(scalarOf(getField(r, 1, "c")), 7);
    EXPECT_EQ(fieldAcross(r, "b"), (std::vector<double>{10, 20, 30}));
}

TEST(StructValues, AWriteLeavesCopiesAsTheyWere) {
    const Value original = numbered(2);
    Value copy = original;
    setField(copy, 0, "a", Value::scalar(99));
    setField(copy, 1, "z", Value::scalar(1));
    EXPECT_EQ(fieldAcross(original, "a"), (std::vector<double>{1, 2}));
    EXPECT_EQ(original.fieldNames(), (FieldNames{"a", "b"}));
    EXPECT_EQ(fieldAcross(copy, "a"), (std::vector<double>{99, 2}));
}

TEST(StructValues, NamesAreCheckedWhereStructsAreMade) {
    EXPECT_THROW(makeStruct({"a", "a"}, {Value(), Value()}), RunError);
    for (const char* bad : {"", "1a", "_a", "a-b", "a b"}) {
        EXPECT_FALSE(isValidFieldName(bad)) << bad;
        EXPECT_THROW(emptyFieldsStruct({1, 1}, {bad}), RunError) << bad;
    }
    EXPECT_TRUE(isValidFieldName("a_1B"));
    EXPECT_TRUE(isValidFieldName(std::string(63, 'x')));
    EXPECT_FALSE(isValidFieldName(std::string(64, 'x')));
}

TEST(StructValues, IndexingFollowsTheRulesOfOtherArrays) {
    const Value s = numbered(4);
    const Value two = Value::scalar(2);
    EXPECT_EQ(fieldAcross(indexParen(s, {&two}), "b"), (std::vector<double>{20}));
    const Value picks = makeNumbers(ArrayType::DOUBLE, {1, 3}, {Number(4.0), Number(1.0), Number(4.0)});
    const Value picked = indexParen(s, {&picks});
    EXPECT_EQ(picked.getDimensions(), (ArrayDimensions{1, 3}));
    EXPECT_EQ(fieldAcross(picked, "a"), (std::vector<double>{4, 1, 4}));
    const Value mask = makeNumbers(ArrayType::LOGICAL, {1, 4}, {Number(0.0), Number(1.0), Number(0.0), Number(1.0)});
    EXPECT_EQ(fieldAcross(indexParen(s, {&mask}), "a"), (std::vector<double>{2, 4}));
    const Value five = Value::scalar(5);
    EXPECT_THROW(indexParen(s, {&five}), RunError);
    EXPECT_THROW(indexBrace(s, {&two}), RunError);
}

TEST(StructValues, AssignmentMatchesFieldsGrowsAndDeletes) {
    // The right side's fields in another order go into the target's order.
    const Value t = reorderFields(makeStruct({"a", "b"}, {Value::scalar(5), Value::scalar(50)}), {1, 0});
    const Value four = Value::scalar(4);
    const Value grown = assignParen(numbered(2), {&four}, t);
    EXPECT_EQ(grown.getDimensions(), (ArrayDimensions{1, 4}));
    EXPECT_EQ(grown.fieldNames(), (FieldNames{"a", "b"}));
    EXPECT_TRUE(getField(grown, 2, "a").isEmpty());  // made by growth
    EXPECT_EQ(scalarOf(getField(grown, 3, "b")), 50);

    // [] and an absent variable take the fields of the right side.
    const Value fromNothing = assignParen(std::nullopt, {&four}, t);
    EXPECT_EQ(fromNothing.fieldNames(), (FieldNames{"b", "a"}));
    EXPECT_EQ(fromNothing.getDimensions(), (ArrayDimensions{1, 4}));
    EXPECT_EQ(assignParen(Value(), {&four}, t).getNumberOfElements(), 4u);

    const Value two = Value::scalar(2);
    const Value deleted = assignParen(numbered(3), {&two}, Value());
    EXPECT_EQ(fieldAcross(deleted, "a"), (std::vector<double>{1, 3}));

    EXPECT_THROW(assignParen(numbered(2), {&two}, makeStruct({"a"}, {Value()})), RunError);
    EXPECT_THROW(assignParen(numbered(2), {&two}, Value::scalar(1)), RunError);
    EXPECT_THROW(assignParen(Value::scalar(1), {&two}, t), RunError);
}

TEST(StructValues, ConcatenationKeepsTheFirstOrderAndRefusesOtherFields) {
    const Value ba = reorderFields(numbered(2), {1, 0});
    const Value joined = concatenate({{numbered(1), ba, Value()}});
    EXPECT_EQ(joined.getDimensions(), (ArrayDimensions{1, 3}));
    EXPECT_EQ(joined.fieldNames(), (FieldNames{"a", "b"}));
    EXPECT_EQ(fieldAcross(joined, "a"), (std::vector<double>{1, 1, 2}));
    EXPECT_EQ(fieldAcross(joined, "b"), (std::vector<double>{10, 10, 20}));

    const Value stacked = concatenate({{numbered(2)}, {ba}});
    EXPECT_EQ(stacked.getDimensions(), (ArrayDimensions{2, 2}));
    EXPECT_EQ(fieldAcross(stacked, "a"), (std::vector<double>{1, 1, 2, 2}));

    try {
        concatenate({{numbered(1), makeStruct({"a"}, {Value()})}});
        ADD_FAILURE() << "different fields were joined";
    } catch (const RunError& e) {
        EXPECT_EQ(e.function(), "horzcat");
    }
    EXPECT_THROW(concatenate({{numbered(1)}, {numbered(2)}}), RunError);  // widths differ
    EXPECT_THROW(concatenate({{numbered(1), Value::scalar(1)}}), RunError);
}

TEST(StructValues, EqualityIgnoresTheOrderOfFields) {
    const Value s = numbered(2);
    EXPECT_TRUE(equalStructs(s, reorderFields(s, {1, 0}), sameValue));
    Value other = s;
    setField(other, 1, "b", Value::scalar(0));
    EXPECT_FALSE(equalStructs(s, other, sameValue));
    EXPECT_FALSE(equalStructs(s, indexParen(s, {nullptr}), sameValue));  // 2×1 against 1×2
    Value more = s;
    addField(more, "c");
    EXPECT_FALSE(equalStructs(s, more, sameValue));
}

TEST(StructValues, DeeplyNestedAreReleasedWithoutExhaustingTheStack) {
    Value s = makeStruct({"next"}, {Value()});
    for (int depth = 0; depth < 200000; ++depth) {
        s = makeStruct({"next"}, {std::move(s)});
    }
    s = Value();
    SUCCEED();
}

class StructScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(StructScripts, MatchMatlab) { expectAnswer(GetParam()); }

const ScriptCase kStructScripts[] = {
    {"scalar_names_right_aligned", "s = struct('a', 1, 'bcd', 'text')",
     "s =\n  struct with fields:\n      a: 1\n    bcd: 'text'\n"},
    {"disp_of_a_scalar", "disp(struct('a', 1, 'bcd', 'text'))", "      a: 1\n    bcd: 'text'\n"},
    {"array_lists_the_names", "t = struct('x', {1, 2}, 'y', 0)",
     "t =\n  1×2 struct array with fields:\n    x\n    y\n"},
    {"disp_of_an_array", "disp(struct('x', {1, 2}))", "  1×2 struct array with fields:\n    x\n"},
    {"field_values",
     "s = struct('n', struct('a', 1), 'v', [1 2.5 3], 'm', ones(2), 'c', {{1, 2}}, 'q', {{'one'}}, "
     "'z', [], 'e', zeros(1, 0), 't', '', 'l', true, 'k', int8(5), 'st', \"str\", 'sa', struct('a', {1, 2}))",
     "s =\n  struct with fields:\n     n: [1×1 struct]\n     v: [1 2.5000 3]\n     m: [2×2 double]\n"
     "     c: {1×2 cell}\n     q: {'one'}\n     z: []\n     e: [1×0 double]\n     t: ''\n     l: 1\n"
     "     k: 5\n    st: \"str\"\n    sa: [1×2 struct]\n"},
    {"no_fields", "s = struct(), z = struct([])",
     "s =\n  struct with no fields.\nz =\n  0×0 empty struct array with no fields.\n"},
    {"empty_with_fields", "e = struct('a', {}, 'b', 1), size(e)",
     "e =\n  0×0 empty struct array with fields:\n    a\n    b\nans =\n     0     0\n"},
    {"one_by_one_cell_is_its_content", "s = struct('c', {{7}}); class(getfield(s, 'c'))", "ans =\n    'cell'\n"},
    {"cell_values_make_elements",
     "s = struct('a', {1; 2; 3}, 'b', 'same'); size(s), getfield(s(3), 'a'), getfield(s(2), 'b')",
     "ans =\n     3     1\nans =\n     3\nans =\n    'same'\n"},
    {"struct_in_a_cell", "c = {struct('a', 1)}", "c =\n  1×1 cell array\n    {1×1 struct}\n"},
    {"fieldnames_in_order", "f = fieldnames(struct('zeta', 1, 'beta', 2)), size(fieldnames(struct()))",
     "f =\n  2×1 cell array\n    {'zeta'}\n    {'beta'}\nans =\n     0     1\n"},
    {"isfield_of_names", "s = struct('a', 1, 'b', 2); isfield(s, 'b'), isfield(s, {'a', 'x'; 'b', 5}), isfield(5, 'a')",
     "ans =\n  logical\n   1\nans =\n  2×2 logical array\n   1   0\n   1   0\nans =\n  logical\n   0\n"},
    {"isstruct_and_numfields", "isstruct(struct()), isstruct({}), numfields(struct('a', 1, 'b', 2)), numfields(5)",
     "ans =\n  logical\n   1\nans =\n  logical\n   0\nans =\n     2\nans =\n     0\n"},
    {"rmfield_one_and_several", "s = struct('a', 1, 'b', 2, 'c', 3); rmfield(s, 'b'), rmfield(s, {'a', 'c'})",
     "ans =\n  struct with fields:\n    a: 1\n    c: 3\nans =\n  struct with fields:\n    b: 2\n"},
    {"setfield_and_getfield_nested",
     "s = setfield(struct('a', 1), 'b', 'c', 5); getfield(s, 'b', 'c'), s = setfield(s, 'a', 2)",
     "ans =\n     5\ns =\n  struct with fields:\n    a: 2\n    b: [1×1 struct]\n"},
    {"getfield_of_an_array_reads_the_first", "getfield(struct('a', {1, 2}), 'a')", "ans =\n     1\n"},
    {"orderfields_with_permutation", "[s, p] = orderfields(struct('b', 1, 'C', 2, 'a', 3))",
     "s =\n  struct with fields:\n    C: 2\n    a: 3\n    b: 1\np =\n     2\n     3\n     1\n"},
    {"orderfields_by_names_and_struct",
     "s = struct('b', 1, 'a', 2); fieldnames(orderfields(s, {'a', 'b'}))', fieldnames(orderfields(s, struct('a', 0, 'b', 0)))'",
     "ans =\n  1×2 cell array\n    {'a'}    {'b'}\nans =\n  1×2 cell array\n    {'a'}    {'b'}\n"},
    {"class_size_and_isequal",
     "s = struct('a', {1, 2, 3}); class(s), size(s), isequal(struct('a', 1, 'b', 2), struct('b', 2, 'a', 1)), "
     "isequal(struct('a', 1), struct('a', 2)), isequal(struct('a', 1), 1)",
     "ans =\n    'struct'\nans =\n     1     3\nans =\n  logical\n   1\nans =\n  logical\n   0\nans =\n  logical\n   0\n"},
    {"index_assign_delete_and_join",
     "s = struct('a', {1, 2, 3}); t = s(2), s(2) = []; size(s), w = [s; s]; size(w), x = []; x(2) = t; size(x)",
     "t =\n  struct with fields:\n    a: 2\nans =\n     1     2\nans =\n     2     2\nans =\n     1     2\n"},
    {"join_takes_the_first_order", "w = [struct('a', 1, 'b', 2), struct('b', 3, 'a', 4)]; w(2)",
     "ans =\n  struct with fields:\n    a: 4\n    b: 3\n"},
};
INSTANTIATE_TEST_SUITE_P(Structs, StructScripts, ::testing::ValuesIn(kStructScripts), caseName);

class StructRefusals : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(StructRefusals, FailAsMatlabFails) { expectRefusal(GetParam()); }

const ScriptCase kStructRefusals[] = {
    {"unpaired_arguments", "struct('a', 1, 'b')",
     "Error using struct\nField and value input arguments must come in pairs.\n"},
    {"invalid_name", "struct('1a', 1)", "Error using struct\nInvalid field name \"1a\".\n"},
    {"duplicate_name", "struct('a', 1, 'a', 2)", "Error using struct\nDuplicate field name \"a\".\n"},
    {"cells_of_other_sizes", "struct('a', {1, 2}, 'b', {1, 2, 3})",
     "Error using struct\nArray dimensions of input 4 must match those of input 2 or be scalar.\n"},
    {"fieldnames_of_a_number", "fieldnames(5)",
     "Error using fieldnames\nInvalid input argument of type 'double'. Input must be a structure.\n"},
    {"rmfield_of_a_missing_field", "rmfield(struct('a', 1), 'b')",
     "Error using rmfield\nA field named 'b' doesn't exist.\n"},
    {"getfield_of_a_missing_field", "getfield(struct('a', 1), 'b')",
     "Error using getfield\nUnrecognized field name \"b\".\n"},
    {"join_of_other_fields", "[struct('a', 1), struct('b', 1)]",
     "Error using horzcat\nNames of fields in structure arrays being concatenated do not match.\n"},
    {"stack_of_other_fields", "[struct('a', 1); struct('b', 1)]",
     "Error using vertcat\nNames of fields in structure arrays being concatenated do not match.\n"},
    {"join_with_a_number", "[struct('a', 1), 1]", "Conversion to struct from double is not possible.\n"},
    {"dissimilar_assignment", "s = struct('a', 1); s(2) = struct('b', 1)",
     "Subscripted assignment between dissimilar structures.\n"},
    {"number_into_struct", "s = struct('a', 1); s(2) = 5", "Conversion to struct from double is not possible.\n"},
    {"struct_into_number", "x = 5; x(2) = struct('a', 1)", "Conversion to double from struct is not possible.\n"},
    {"index_past_the_end", "s = struct('a', {1, 2}); s(3)",
     "Index exceeds the number of array elements. Index must not exceed 2.\n"},
};
INSTANTIATE_TEST_SUITE_P(Structs, StructRefusals, ::testing::ValuesIn(kStructRefusals), caseName);

// Through the StructProbe MEX file, which reads its input struct with the Data API and answers
// with a struct it builds (tests/host/fixtures/StructProbe.cpp).
Transcript runWithStructProbe(const std::string& script) { return runWithTestMex("StructProbe", script); }

TEST(StructsThroughMex, ReachTheMexFileWithTheirFieldsAndComeBack) {
    const Transcript result = runWithStructProbe("s = struct('first', {1, 2}, 'second', {'x', 'yz'});\n"
                                                 "r = StructProbe(s)\n"
                                                 "getfield(r, 'names'), isequal(getfield(r, 'echo'), s)\n"
                                                 "e = getfield(r, 'echo'); getfield(e(2), 'second')");
    EXPECT_TRUE(result.ok) << result.text;
    EXPECT_EQ(result.text, "r =\n  struct with fields:\n     names: {1×2 cell}\n     count: 2\n      last: 'yz'\n"
                           "    values: 4\n      echo: [1×2 struct]\n"
                           "ans =\n  1×2 cell array\n    {'first'}    {'second'}\n"
                           "ans =\n  logical\n   1\n"
                           "ans =\n    'yz'\n");
}

TEST(StructsThroughMex, WithoutFieldsOrElements) {
    const Transcript result =
        runWithStructProbe("r = StructProbe(struct()); getfield(r, 'count'), size(getfield(r, 'names'))\n"
                           "r = StructProbe(struct('a', {})); getfield(r, 'last'), size(getfield(r, 'echo'))");
    EXPECT_TRUE(result.ok) << result.text;
    EXPECT_EQ(result.text, "ans =\n     0\nans =\n     1     0\nans =\n     []\nans =\n     0     0\n");
}

}  // namespace
}  // namespace mexrun::testing
