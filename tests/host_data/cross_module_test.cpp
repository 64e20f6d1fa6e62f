#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "MatlabDataArray.hpp"
#include "hidden_consumer.hpp"

namespace {

using namespace matlab::data;

// These run the library through a module built with hidden visibility, the
// way MEX files use it.

TEST(HiddenModule, ReadsElementsOfArraysMadeHere) {
    ArrayFactory factory;
    EXPECT_EQ(hidden_consumer::readInt32(factory.createArray<std::int32_t>({1, 2}, {3, -4}), 1), -4);
    EXPECT_EQ(hidden_consumer::readAscii(factory.createScalar("Identifier"), 0), "Identifier");
}

TEST(HiddenModule, CatchesLibraryExceptionsByTheirOwnType) {
    ArrayFactory factory;
    const Array row = factory.createArray<std::int32_t>({1, 2});
    EXPECT_EQ(hidden_consumer::classifyInt32Read(row, 1), "none");
    EXPECT_EQ(hidden_consumer::classifyInt32Read(row, 2), "index: Array index is invalid");
    EXPECT_EQ(hidden_consumer::classifyInt32Read(factory.createArray<std::int32_t>({0, 0}), 0),
              "empty: Can't index into an empty array");
    EXPECT_EQ(hidden_consumer::classifyInt32Read(factory.createScalar(1.0), 0),
              "type: Can't convert the Array to this TypedArray");
}

TEST(HiddenModule, ExceptionsPassThroughItByType) {
    ArrayFactory factory;
    EXPECT_THROW(hidden_consumer::readInt32(factory.createScalar(1.0), 0), InvalidArrayTypeException);
    EXPECT_THROW(hidden_consumer::readAscii(factory.createScalar(MATLABString()), 0), std::runtime_error);
    EXPECT_THROW(hidden_consumer::throwTypeMismatch(), TypeMismatchException);
    try {
        hidden_consumer::throwTypeMismatch();
    } catch (const matlab::Exception& e) {
        EXPECT_STREQ(e.what(), "Data type mismatch");
    }
}

TEST(HiddenModule, ArraysMadeThereAreWholeHere) {
    const CellArray results = hidden_consumer::makeResults();
    ASSERT_EQ(results.getNumberOfElements(), 3u);
    EXPECT_EQ(TypedArray<std::int32_t>(results[0])[0], 7);
    EXPECT_EQ(*MATLABString(StringArray(results[1])[0]), u"text");
    EXPECT_EQ(TypedArray<double>(results[2])[0], 2.5);
}

}  // namespace
