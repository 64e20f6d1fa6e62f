// Small arrays of plain values keep their elements inside the array object: every size up to and
// past that room holds exactly its own values, and the elements live exactly as long as the array,
// through copies, moves, cells and the struct writes that copy first.

#include <algorithm>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MatlabDataArray.hpp"
#include "MatlabDataArray/detail/Access.hpp"
#include "LiveArrays.hpp"

namespace {

using namespace matlab::data;
using detail::Access;

// A value for position i that differs from its neighbours and from zero.
template <typename T>
T valueAt(std::size_t i) {
    if constexpr (std::is_same_v<T, bool>) {
        return i % 2 == 0;
    } else if constexpr (detail::IsComplex<T>::value) {
        using Part = typename T::value_type;
        return T(static_cast<Part>(i + 1), static_cast<Part>(-static_cast<int>(i % 7) - 1));
    } else {
        return static_cast<T>(i % 100 + 1);
    }
}

template <typename T>
std::vector<T> valuesOf(const TypedArray<T>& array) {
    return std::vector<T>(array.begin(), array.end());
}

template <typename T>
class SmallArrays : public ::testing::Test {
protected:
    // Counts around the 64 bytes of elements that an array keeps inside itself, and past them.
    static std::vector<std::size_t> counts() {
        const std::size_t room = 64 / sizeof(T);
        return {0, 1, 2, room - 1, room, room + 1, 4 * room};
    }

    ArrayFactory factory_;
};

using PlainTypes = ::testing::Types<bool, char16_t, double, std::int8_t, std::uint64_t, std::complex<double>,
                                    std::complex<std::int16_t>>;

struct PlainTypeNames {
    template <typename T>
    static std::string GetName(int) {
        if constexpr (std::is_same_v<T, bool>) {
            return "bool";
        } else if constexpr (std::is_same_v<T, char16_t>) {
            return "char16";
        } else if constexpr (std::is_same_v<T, double>) {
            return "double";
        } else if constexpr (std::is_same_v<T, std::int8_t>) {
            return "int8";
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
            return "uint64";
        } else if constexpr (std::is_same_v<T, std::complex<double>>) {
            return "complex_double";
        } else {
            return "complex_int16";
        }
    }
};
TYPED_TEST_SUITE(SmallArrays, PlainTypes, PlainTypeNames);

TYPED_TEST(SmallArrays, HoldACopyOfExactlyTheirOwnElements) {
    using T = TypeParam;
    for (const std::size_t n : this->counts()) {
        SCOPED_TRACE(n);
        // One value more than the array takes: it must not show up in the array.
        const auto source = std::make_unique<T[]>(n + 1);
        for (std::size_t i = 0; i <= n; ++i) {
            source[i] = valueAt<T>(i);
        }
        const std::vector<T> expected(source.get(), source.get() + n);
        const TypedArray<T> row = this->factory_.createArray({1, n}, source.get(), source.get() + n);
        const TypedArray<T> column = this->factory_.createArray({n, 1}, expected.begin(), expected.end());
        const std::list<T> listed(expected.begin(), expected.end());
        const TypedArray<T> fromList = this->factory_.createArray({1, n, 1}, listed.begin(), listed.end());
        std::fill_n(source.get(), n + 1, T());  // the arrays hold copies

        EXPECT_EQ(valuesOf(row), expected);
        EXPECT_EQ(valuesOf(column), expected);
        EXPECT_EQ(valuesOf(fromList), expected);
        EXPECT_EQ(row.getDimensions(), (ArrayDimensions{1, n}));
        EXPECT_EQ(column.getDimensions(), (ArrayDimensions{n, 1}));
        EXPECT_EQ(fromList.getDimensions(), (ArrayDimensions{1, n}));
        EXPECT_EQ(row.getNumberOfElements(), n);
        EXPECT_EQ(row.end() - row.begin(), static_cast<std::ptrdiff_t>(n));
        if (n > 0) {
            EXPECT_EQ(static_cast<T>(row[n - 1]), expected[n - 1]);
            EXPECT_THROW(row[n], InvalidArrayIndexException);
        } else {
            EXPECT_THROW(row[0], CantIndexIntoEmptyArrayException);
        }
    }
}

TYPED_TEST(SmallArrays, MadeFromDimensionsAloneHoldZeros) {
    using T = TypeParam;
    for (const std::size_t n : this->counts()) {
        SCOPED_TRACE(n);
        // An array of the same size made and dropped first: its storage, likely used again, holds
        // other values than zero.
        {
            const std::vector<T> values(n, valueAt<T>(0));
            const TypedArray<T> dropped = this->factory_.createArray({n, 1}, values.begin(), values.end());
        }
        const TypedArray<T> zeros = this->factory_.template createArray<T>({n, 1});
        EXPECT_EQ(valuesOf(zeros), std::vector<T>(n, T()));
    }
}

TYPED_TEST(SmallArrays, ScalarsKeepTheirValueApart) {
    using T = TypeParam;
    const TypedArray<T> first = this->factory_.createScalar(valueAt<T>(0));
    const TypedArray<T> second = this->factory_.createScalar(valueAt<T>(1));
    EXPECT_EQ(static_cast<T>(first[0]), valueAt<T>(0));
    EXPECT_EQ(static_cast<T>(second[0]), valueAt<T>(1));
    EXPECT_NE(&*first.begin(), &*second.begin());
}

TEST(SmallArrays, ElementCountsThatDoNotFitTheDimensionsAreRefused) {
    ArrayFactory factory;
    const double values[] = {1, 2, 3};
    EXPECT_THROW(factory.createArray<double>({1, 2}, values, values + 3), InvalidArrayIndexException);
    EXPECT_THROW(factory.createArray<double>({1, 1}, values, values), InvalidArrayIndexException);
    EXPECT_THROW(factory.createArray<double>({0, 0}, values, values + 1), InvalidArrayIndexException);
}

// Every test gives back every array it made.
class SmallArrayLifetimes : public kvxtest::LiveArraysTest {};

TEST_F(SmallArrayLifetimes, AMovedScalarKeepsItsElementWhereItWas) {
    Array original = factory_.createScalar(7.5);
    const double* const element = &*TypedArray<double>(original).begin();
    Array moved = std::move(original);
    TypedArray<double> typed(std::move(moved));
    EXPECT_EQ(&*typed.begin(), element);
    EXPECT_EQ(*element, 7.5);
    EXPECT_EQ(created(), 1u);
    Array assigned;
    assigned = std::move(typed);
    EXPECT_EQ(TypedArray<double>(assigned)[0], 7.5);
    assigned = Array();
    EXPECT_EQ(created(), 0u);
}

TEST_F(SmallArrayLifetimes, ACopyKeepsTheScalarAfterTheOriginalGoes) {
    using Complex = std::complex<double>;
    auto original = std::make_unique<TypedArray<Complex>>(factory_.createScalar(Complex(1, -2)));
    const TypedArray<Complex> copy = *original;
    EXPECT_EQ(&*copy.begin(), &*original->begin());
    original.reset();
    EXPECT_EQ(created(), 1u);
    EXPECT_EQ(static_cast<Complex>(copy[0]), Complex(1, -2));
    const CharArray text = factory_.createCharArray("sixteen chars ok");
    CharArray textCopy = text;
    EXPECT_EQ(textCopy.toAscii(), "sixteen chars ok");
}

// A struct field holding a scalar, written where the struct is shared: the write copies the
// struct, the other holder keeps the scalar it had.
TEST_F(SmallArrayLifetimes, AScalarFieldCopiedThenWrittenStaysInTheOtherHolder) {
    StructArray s = factory_.createStructArray({1, 1}, {"x"});
    s[0]["x"] = factory_.createScalar(1.0);
    const StructArray kept = s;
    EXPECT_EQ(created(), 2u);  // the struct and its scalar
    s[0]["x"] = factory_.createScalar(2.0);
    EXPECT_EQ(created(), 4u);  // two structs, each with its own scalar
    EXPECT_EQ(TypedArray<double>(s[0]["x"])[0], 2.0);
    EXPECT_EQ(TypedArray<double>(kept[0]["x"])[0], 1.0);
    s = factory_.createStructArray({1, 1}, {"x"});
    EXPECT_EQ(created(), 4u);  // the written copy and its scalar gone, a new struct and its empty field
}

TEST_F(SmallArrayLifetimes, ACellOfScalarsAndShortRowsEndsWithEveryElement) {
    constexpr std::size_t kCount = 1000;
    std::vector<Array> elements;
    for (std::size_t i = 0; i < kCount; ++i) {
        switch (i % 3) {
        case 0: elements.push_back(factory_.createScalar(static_cast<double>(i))); break;
        case 1: elements.push_back(factory_.createScalar(static_cast<std::int32_t>(i))); break;
        default: elements.push_back(factory_.createCharArray("row " + std::to_string(i))); break;
        }
    }
    Array kept = elements[3];
    Array cell = Access::createCell({kCount, 1}, std::move(elements));
    EXPECT_EQ(created(), kCount + 1);
    CellArray cells(cell);
    EXPECT_EQ(TypedArray<double>(cells[999])[0], 999.0);
    EXPECT_EQ(TypedArray<std::int32_t>(cells[1])[0], 1);
    EXPECT_EQ(CharArray(cells[998]).toAscii(), "row 998");

    cell = Array();
    EXPECT_EQ(created(), kCount + 1);  // the view still holds the cell
    cells = factory_.createCellArray({1, 1});
    EXPECT_EQ(created(), 3u);  // the kept scalar, the new cell and its empty element
    EXPECT_EQ(TypedArray<double>(kept)[0], 3.0);
}

}  // namespace
