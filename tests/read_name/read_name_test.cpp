// KVX_eReadName through the built MEX file, the loader and the simulated bench: what the frame
// does for every deliverable is in frame_rules; here is what reading does with its handle and name.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "KorvexM.h"
#include "KorvexMSim.hpp"
#include "kit/Arrays.hpp"
#include "kit/Paths.hpp"
#include "kit/Slots.hpp"
#include "mexhost/MexFile.hpp"

namespace {

using kvxtest::Arrays;
using kvxtest::i32;
using kvxtest::i32s;
using kvxtest::str;
using kvxtest::strs;

class ReadNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvxsim::reset();
        ASSERT_EQ(::KVX_OpenS("KX100", "USB", "ANY", &handle), 0);
    }

    int libraryCalls() const { return kvxsim::callCount(kvxsim::Function::ReadName); }

    std::int32_t handle = 0;
    mexhost::MexFile read{kvxtest::deliverable("KVX_eReadName")};
};

TEST_F(ReadNameTest, ReadsTheFirstElementsAsADoubleWithTheCode) {
    const Arrays outputs = read.call(2, {i32s({handle, 99}), strs({u"SERIAL", u"VIN0"})});
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(kvxtest::doubleOf(outputs[0]), 31000101.0);
    EXPECT_EQ(kvxtest::int32Of(outputs[1]), 0);
    EXPECT_EQ(libraryCalls(), 1);
    EXPECT_EQ(kvxsim::lastRead().handle, handle);
    EXPECT_EQ(kvxsim::lastRead().name, "SERIAL");
    EXPECT_FALSE(kvxsim::lastRead().valueNull);
}

TEST_F(ReadNameTest, NamesReachTheLibraryAsTextCutAtNul) {
    const Arrays cut = read.call(2, {i32(handle), str(std::u16string(u"SERIAL\0junk", 11))});
    EXPECT_EQ(kvxsim::lastRead().name, "SERIAL");
    EXPECT_EQ(kvxtest::int32Of(cut[1]), 0);

    const Arrays empty = read.call(2, {i32(handle), str(u"")});
    EXPECT_EQ(kvxsim::lastRead().name, "");
    EXPECT_EQ(kvxtest::int32Of(empty[1]), KVX_ERR_UNKNOWN_NAME);
    EXPECT_EQ(libraryCalls(), 2);
}

// The value starts at NaN: whenever the library stores nothing, MATLAB gets NaN, never a number that
// passes for a reading; whatever the library stores comes back as it is, whatever the code.
TEST_F(ReadNameTest, ValueIsNaNUnlessTheLibraryStoresOne) {
    struct Case {
        const char* what;
        std::int32_t handle;
        const char16_t* name;
        std::optional<kvxsim::Injection> injection;
        std::int32_t code;
        std::optional<double> value;  // nullopt: NaN
    };
    const Case cases[] = {
        {"unknown name", handle, u"TEMP-C", std::nullopt, KVX_ERR_UNKNOWN_NAME, std::nullopt},
        {"closed handle", 77, u"SERIAL", std::nullopt, KVX_ERR_INVALID_HANDLE, std::nullopt},
        {"failure that stores nothing", handle, u"VIN0", kvxsim::Injection{-17, {}, {}, {}, {}}, -17, std::nullopt},
        {"success that stores nothing", handle, u"VIN0", kvxsim::Injection{0, {}, {}, {}, {}}, 0, std::nullopt},
        {"failure that stores a value", handle, u"VIN0", kvxsim::Injection{-17, {}, -0.0, {}, {}}, -17, -0.0},
    };
    for (const Case& c : cases) {
        for (const std::size_t nargout : {1u, 2u}) {
            SCOPED_TRACE(std::string(c.what) + ", nargout " + std::to_string(nargout));
            if (c.injection) {
                kvxsim::injectNext(kvxsim::Function::ReadName, *c.injection);
            }
            const Arrays outputs = read.call(nargout, {i32(c.handle), str(c.name)});
            ASSERT_EQ(outputs.size(), nargout);
            if (c.value) {
                EXPECT_EQ(kvxtest::doubleOf(outputs[0]), *c.value);
                EXPECT_EQ(std::signbit(kvxtest::doubleOf(outputs[0])), std::signbit(*c.value));
            } else {
                EXPECT_TRUE(std::isnan(kvxtest::doubleOf(outputs[0])));
            }
            if (nargout == 2) {
                EXPECT_EQ(kvxtest::int32Of(outputs[1]), c.code);
            }
        }
    }
}

TEST_F(ReadNameTest, ResultsGoOnlyWhereTheCallerReceivesThem) {
    const Arrays value = read.call(1, {i32(handle), str(u"SERIAL")});
    ASSERT_EQ(value.size(), 1u);
    EXPECT_EQ(kvxtest::doubleOf(value[0]), 31000101.0);

    const Arrays ans = read.call(0, {i32(handle), str(u"PRODUCT_ID")});
    ASSERT_EQ(ans.size(), 1u);
    EXPECT_EQ(kvxtest::doubleOf(ans[0]), 100.0);
    EXPECT_EQ(libraryCalls(), 2);
}

}  // namespace
