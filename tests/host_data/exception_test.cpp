#include <exception>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "MatlabDataArray.hpp"

namespace {

using namespace matlab::data;

struct ExceptionCase {
    std::string name;
    std::function<void()> throwDefault;
    std::function<void(const std::string&)> throwWith;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const ExceptionCase& c) { return out << c.name; }

template <typename E>
ExceptionCase exceptionCase(std::string name, std::string text) {
    return {std::move(name), [] { throw E(); }, [](const std::string& m) { throw E(m); },
            std::move(text)};
}

class DataException : public ::testing::TestWithParam<ExceptionCase> {};

TEST_P(DataException, IsCaughtAsMatlabExceptionWithItsStandardText) {
    try {
        GetParam().throwDefault();
        FAIL() << "nothing thrown";
    } catch (const matlab::Exception& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().text);
    }
}

TEST_P(DataException, IsCaughtAsStdExceptionWithTheSameText) {
    try {
        GetParam().throwDefault();
        FAIL() << "nothing thrown";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().text);
    }
}

TEST_P(DataException, CarriesAGivenMessage) {
    try {
        GetParam().throwWith("custom text");
        FAIL() << "nothing thrown";
    } catch (const matlab::Exception& e) {
        EXPECT_STREQ(e.what(), "custom text");
        const auto* asStd = dynamic_cast<const std::exception*>(&e);
        ASSERT_NE(asStd, nullptr);
        EXPECT_STREQ(asStd->what(), "custom text");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataException,
    ::testing::Values(
        exceptionCase<InvalidArrayIndexException>("InvalidArrayIndex", "Array index is invalid."),
        exceptionCase<CantIndexIntoEmptyArrayException>("CantIndexIntoEmptyArray",
                                                        "Can't index into an empty array."),
        exceptionCase<InvalidArrayTypeException>("InvalidArrayType", "Array type mismatch."),
        exceptionCase<TypeMismatchException>("TypeMismatch", "Data type mismatch."),
        exceptionCase<NonAsciiCharInInputDataException>(
            "NonAsciiCharInInputData", "Input data can only contain ASCII characters"),
        exceptionCase<ElementCountMismatchException>(
            "ElementCountMismatch", "Number of elements does not match the array dimensions.")),
    [](const auto& info) { return info.param.name; });

TEST(DataException, LibraryFailuresArriveWithTheirStandardTexts) {
    ArrayFactory factory;
    const TypedArray<double> empty = factory.createArray<double>({0, 0});
    try {
        empty[0];
        FAIL() << "nothing thrown";
    } catch (const matlab::Exception& e) {
        EXPECT_STREQ(e.what(), "Can't index into an empty array.");
    }
    try {
        factory.createScalar(std::string("\xe9"));
        FAIL() << "nothing thrown";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Input data can only contain ASCII characters");
    }
}

}  // namespace
