#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MatlabDataArray.hpp"
#include "MatlabDataArray/detail/Access.hpp"
#include "SparseArrays.hpp"

namespace {

using namespace matlab::data;

enum class Outcome { Value, EmptyArray, BadIndex };

struct IndexCase {
    std::string name;
    ArrayDimensions dims;
    std::size_t index;
    Outcome outcome;
};

std::ostream& operator<<(std::ostream& out, const IndexCase& c) { return out << c.name; }

class ElementAccess : public ::testing::TestWithParam<IndexCase> {};

// Elements are 10, 11, 12, ... in linear order.
TEST_P(ElementAccess, ChecksTheIndexAgainstTheElementCount) {
    const IndexCase& c = GetParam();
    ArrayFactory factory;
    const TypedArray<std::int32_t> blank = factory.createArray<std::int32_t>(c.dims);
    std::vector<std::int32_t> values(blank.getNumberOfElements());
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<std::int32_t>(10 + i);
    }
    const TypedArray<std::int32_t> view =
        factory.createArray<std::int32_t>(c.dims, values.data(), values.data() + values.size());

    switch (c.outcome) {
    case Outcome::Value: EXPECT_EQ(view[c.index], static_cast<std::int32_t>(10 + c.index)); break;
    case Outcome::EmptyArray: EXPECT_THROW(view[c.index], CantIndexIntoEmptyArrayException); break;
    case Outcome::BadIndex: EXPECT_THROW(view[c.index], InvalidArrayIndexException); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Int32, ElementAccess,
    ::testing::Values(IndexCase{"FirstOfScalar", {1, 1}, 0, Outcome::Value},
                      IndexCase{"PastScalar", {1, 1}, 1, Outcome::BadIndex},
                      IndexCase{"LastOfMatrix", {2, 3}, 5, Outcome::Value},
                      IndexCase{"PastMatrix", {2, 3}, 6, Outcome::BadIndex},
                      IndexCase{"HugeIndex", {2, 3}, std::numeric_limits<std::size_t>::max(), Outcome::BadIndex},
                      IndexCase{"ZeroOfEmpty", {0, 0}, 0, Outcome::EmptyArray},
                      IndexCase{"ZeroOfEmptyRow", {1, 0}, 0, Outcome::EmptyArray},
                      IndexCase{"FarIntoEmpty", {0, 3}, 7, Outcome::EmptyArray}),
    [](const auto& info) { return info.param.name; });

TEST(ElementAccess, StringAndCellElementsAreCheckedToo) {
    ArrayFactory factory;
    const StringArray strings = factory.createArray<MATLABString>({1, 2}, {MATLABString(u"a"), MATLABString(u"b")});
    EXPECT_EQ(*MATLABString(strings[1]), u"b");
    EXPECT_THROW(strings[2], InvalidArrayIndexException);
    const StringArray none = factory.createArray<MATLABString>({0, 1});
    EXPECT_THROW(none[0], CantIndexIntoEmptyArrayException);
    const CellArray cells = factory.createCellArray({1, 1});
    EXPECT_THROW(cells[1], InvalidArrayIndexException);
}

TEST(ElementAccess, AMovedFromViewHasNoElements) {
    ArrayFactory factory;
    TypedArray<double> source = factory.createScalar(4.0);
    const TypedArray<double> target = std::move(source);
    EXPECT_EQ(target[0], 4.0);
    EXPECT_EQ(source.getType(), ArrayType::UNKNOWN);
    EXPECT_THROW(source[0], CantIndexIntoEmptyArrayException);
    EXPECT_EQ(source.begin(), source.end());
}

struct ViewCase {
    std::string name;
    std::function<Array(ArrayFactory&)> make;
    std::function<void(const Array&)> view;
};

std::ostream& operator<<(std::ostream& out, const ViewCase& c) { return out << c.name; }

class WrongTypeView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(WrongTypeView, ThrowsInvalidArrayType) {
    ArrayFactory factory;
    const Array array = GetParam().make(factory);
    EXPECT_THROW(GetParam().view(array), InvalidArrayTypeException);
    // The rvalue constructor refuses the same array.
    EXPECT_THROW(GetParam().view(Array(array)), InvalidArrayTypeException);
}

template <typename View>
std::function<void(const Array&)> viewAs() {
    return [](const Array& array) { const View view(array); };
}

INSTANTIATE_TEST_SUITE_P(
    Views, WrongTypeView,
    ::testing::Values(
        ViewCase{"Int32OfDefault", [](ArrayFactory&) { return Array(); }, viewAs<TypedArray<std::int32_t>>()},
        ViewCase{"Int32OfDouble", [](ArrayFactory& f) { return Array(f.createScalar(1.0)); },
                 viewAs<TypedArray<std::int32_t>>()},
        ViewCase{"Int32OfInt64", [](ArrayFactory& f) { return Array(f.createScalar<std::int64_t>(1)); },
                 viewAs<TypedArray<std::int32_t>>()},
        ViewCase{"Int32OfUint32", [](ArrayFactory& f) { return Array(f.createScalar<std::uint32_t>(1)); },
                 viewAs<TypedArray<std::int32_t>>()},
        ViewCase{"Int32OfComplexInt32",
                 [](ArrayFactory& f) { return Array(f.createScalar(std::complex<std::int32_t>(1, 0))); },
                 viewAs<TypedArray<std::int32_t>>()},
        ViewCase{"DoubleOfSparseDouble",
                 [](ArrayFactory& f) {
                     return Array(hostdata::sparseOf<double>(f, {1, 1}, 1));
                 },
                 viewAs<TypedArray<double>>()},
        ViewCase{"StringOfChar", [](ArrayFactory& f) { return Array(f.createCharArray("abc")); },
                 viewAs<StringArray>()},
        ViewCase{"CharOfString", [](ArrayFactory& f) { return Array(f.createScalar("abc")); }, viewAs<CharArray>()},
        ViewCase{"CellOfStruct",
                 [](ArrayFactory& f) {
                     return Array(f.createStructArray({1, 1}, {}));
                 },
                 viewAs<CellArray>()},
        ViewCase{"SparseDoubleOfDouble", [](ArrayFactory& f) { return Array(f.createScalar(1.0)); },
                 viewAs<SparseArray<double>>()},
        ViewCase{"SparseDoubleOfSparseLogical",
                 [](ArrayFactory& f) {
                     return Array(hostdata::sparseOf<bool>(f, {1, 1}, 1));
                 },
                 viewAs<SparseArray<double>>()},
        ViewCase{"StructOfCell",
                 [](ArrayFactory& f) {
                     return Array(f.createCellArray({1, 1}));
                 },
                 viewAs<StructArray>()}),
    [](const auto& info) { return info.param.name; });

TEST(TypedView, SharesTheArrayItWasTakenFrom) {
    ArrayFactory factory;
    const Array array = factory.createArray<double>({1, 3}, {1.0, 2.0, 3.0});
    const TypedArray<double> view(array);
    EXPECT_EQ(detail::Access::getHandle(view), detail::Access::getHandle(array));
    EXPECT_EQ(std::vector<double>(view.begin(), view.end()), (std::vector<double>{1.0, 2.0, 3.0}));
}

TEST(TypedIterator, HasRandomAccessInBothDirections) {
    ArrayFactory factory;
    const TypedArray<double> view = factory.createArray<double>({2, 2}, {1.0, 2.0, 3.0, 4.0});
    TypedArray<double>::const_iterator it = view.begin();
    EXPECT_EQ(view.end() - it, 4);
    EXPECT_EQ(*(it + 2), 3.0);
    EXPECT_EQ(it[3], 4.0);
    it += 3;
    EXPECT_EQ(*it--, 4.0);
    EXPECT_EQ(*it, 3.0);
    EXPECT_EQ(*--it, 2.0);
    EXPECT_EQ(*(it - 1), 1.0);
    EXPECT_TRUE(view.begin() < it && it < view.end());
    EXPECT_EQ(&*view.cbegin(), &*view.begin());  // const_iterators refer to the elements themselves

    const StringArray strings = factory.createArray<MATLABString>({1, 2}, {MATLABString(u"ab"), MATLABString()});
    EXPECT_TRUE(strings.begin()->has_value());
    EXPECT_FALSE((strings.end() - 1)->has_value());
}

// A non-const string view's iterator yields proxies that convert to the strings.
TEST(TypedIterator, OfAStringViewYieldsTheStrings) {
    ArrayFactory factory;
    const std::vector<MATLABString> texts = {MATLABString(u"ab"), MATLABString(), MATLABString(u"")};
    StringArray strings = factory.createArray<MATLABString>({1, 3}, {texts[0], texts[1], texts[2]});
    const MATLABString first = *strings.begin();
    EXPECT_EQ(first, texts[0]);
    EXPECT_EQ(MATLABString(strings.begin()[1]), texts[1]);
    EXPECT_EQ(std::vector<MATLABString>(strings.begin(), strings.end()), texts);
}

TEST(TypedView, CellElementsAreTheArraysPutIn) {
    ArrayFactory factory;
    const Array inner = factory.createScalar<std::int32_t>(5);
    const CellArray cells = factory.createCellArray({1, 2}, factory.createScalar(1.0), inner);
    EXPECT_EQ(detail::Access::getHandle(cells[1]), detail::Access::getHandle(inner));
    EXPECT_EQ(TypedArray<std::int32_t>(cells[1])[0], 5);
}

TEST(CharArrayView, GivesItsTextAsUtf16AndAscii) {
    ArrayFactory factory;
    const CharArray chars = factory.createCharArray("Hi!");
    EXPECT_EQ(chars.toUTF16(), u"Hi!");
    EXPECT_EQ(chars.toAscii(), "Hi!");
    EXPECT_EQ(chars[2], u'!');
    const CharArray wide = factory.createCharArray(String(u"a\u00e9"));
    EXPECT_EQ(wide.toUTF16(), u"a\u00e9");
    EXPECT_THROW(wide.toAscii(), NonAsciiCharInInputDataException);
}

// The host side may move the strings out of a string array only while it holds the one reference.
TEST(UnsharedStrings, AreGivenOnlyForAStringArrayNoOneElseHolds) {
    ArrayFactory factory;
    Array texts = factory.createArray<MATLABString>({1, 2}, {MATLABString(u"ab"), MATLABString()});
    MATLABString* own = detail::Access::unsharedStrings(texts);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own[0], MATLABString(u"ab"));
    EXPECT_FALSE(own[1].has_value());
    {
        const Array other = texts;
        EXPECT_EQ(detail::Access::unsharedStrings(texts), nullptr);
    }
    EXPECT_EQ(detail::Access::unsharedStrings(texts), own);

    Array number = factory.createScalar(1.0);
    Array chars = factory.createCharArray("ab");
    Array none;
    EXPECT_EQ(detail::Access::unsharedStrings(number), nullptr);
    EXPECT_EQ(detail::Access::unsharedStrings(chars), nullptr);
    EXPECT_EQ(detail::Access::unsharedStrings(none), nullptr);
}

}  // namespace
