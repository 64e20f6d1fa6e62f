#include "bench_fixture.hpp"

#include <vector>

namespace kvxtest {
namespace {

class WriteNamesTest : public BenchTest {
protected:
    void SetUp() override {
        BenchTest::SetUp();
        handle = openUnit("KX200", "USB", "32000201");
    }

    std::int32_t write(const std::vector<const char*>& names, const std::vector<double>& values) {
        return KVX_eWriteNames(handle, static_cast<std::int32_t>(names.size()), names.data(), values.data(), &reported);
    }

    std::int32_t handle = 0;
    std::int32_t reported = 99;
};

TEST_F(WriteNamesTest, WritesEveryPairInOrderAndReportsMinusOne) {
    EXPECT_EQ(KVX_NOERROR, write({"VOUT0", "DOUT1", "USER0", "USER1", "USER0"}, {1.5, 1.0, 3.0, -4.0, 5.0}));
    EXPECT_EQ(-1, reported);
    EXPECT_EQ(1.5, read(handle, "VOUT0"));
    EXPECT_EQ(1.0, read(handle, "DOUT1"));
    EXPECT_EQ(-4.0, read(handle, "USER1"));
    EXPECT_EQ(5.0, read(handle, "USER0"));  // the later pair for the same name wins
}

TEST_F(WriteNamesTest, StopsAtTheFirstFailingPair) {
    struct Case {
        const char* bad;
        double badValue;
        std::int32_t code;
    };
    const Case cases[] = {
        {"NOPE", 1.0, KVX_ERR_UNKNOWN_NAME},   {"", 1.0, KVX_ERR_UNKNOWN_NAME},
        {"SERIAL", 1.0, KVX_ERR_READ_ONLY},    {"VOUT1", 5.5, KVX_ERR_OUT_OF_RANGE},
        {"DOUT0", 0.25, KVX_ERR_OUT_OF_RANGE}, {nullptr, 1.0, KVX_ERR_NULL_POINTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad ? c.bad : "(null name)");
        kvxsim::reset();
        handle = openUnit("KX200", "USB", "32000201");
        reported = 99;
        // Pairs 0 and 1 are good, pair 2 fails, pairs 3 and 4 would be good.
        EXPECT_EQ(c.code, write({"USER0", "VOUT0", c.bad, "USER1", "DOUT1"}, {1.5, 2.5, c.badValue, 3.5, 1.0}));
        EXPECT_EQ(2, reported);
        EXPECT_EQ(1.5, read(handle, "USER0"));
        EXPECT_EQ(2.5, read(handle, "VOUT0"));
        EXPECT_EQ(0.0, read(handle, "USER1"));
        EXPECT_EQ(0.0, read(handle, "DOUT1"));
    }
}

TEST_F(WriteNamesTest, AFailingFirstPairWritesNothing) {
    EXPECT_EQ(KVX_ERR_READ_ONLY, write({"VIN0", "USER0"}, {1.0, 2.0}));
    EXPECT_EQ(0, reported);
    EXPECT_EQ(0.0, read(handle, "USER0"));
}

TEST_F(WriteNamesTest, ZeroFramesWritesNothingAndReportsMinusOne) {
    const char* names[] = {"USER0"};
    const double values[] = {1.0};
    EXPECT_EQ(KVX_NOERROR, KVX_eWriteNames(handle, 0, names, values, &reported));
    EXPECT_EQ(-1, reported);
    reported = 99;
    EXPECT_EQ(KVX_NOERROR, KVX_eWriteNames(handle, 0, nullptr, nullptr, &reported));
    EXPECT_EQ(-1, reported);
    EXPECT_EQ(0.0, read(handle, "USER0"));
}

TEST_F(WriteNamesTest, CallFaultsWriteNothing) {
    const char* names[] = {"USER0"};
    const double values[] = {1.0};
    struct Case {
        const char* what;
        std::int32_t handle;
        std::int32_t numFrames;
        const char* const* names;
        const double* values;
        std::int32_t code;
        std::int32_t reported;  // 0 for a handle that is not open: no pair was written
    };
    const Case cases[] = {
        {"closed handle", handle + 1, 1, names, values, KVX_ERR_INVALID_HANDLE, 0},
        {"invalid handle beats negative frames", 0, -1, names, values, KVX_ERR_INVALID_HANDLE, 0},
        {"negative frames", handle, -1, names, values, KVX_ERR_NEGATIVE_FRAMES, -1},
        {"most negative frames", handle, INT32_MIN, names, values, KVX_ERR_NEGATIVE_FRAMES, -1},
        {"null names", handle, 1, nullptr, values, KVX_ERR_NULL_POINTER, -1},
        {"null values", handle, 1, names, nullptr, KVX_ERR_NULL_POINTER, -1},
    };
    for (const Case& c : cases) {
        reported = 99;
        EXPECT_EQ(c.code, KVX_eWriteNames(c.handle, c.numFrames, c.names, c.values, &reported)) << c.what;
        EXPECT_EQ(c.reported, reported) << c.what;
    }
    EXPECT_EQ(KVX_ERR_NULL_POINTER, KVX_eWriteNames(handle, 1, names, values, nullptr));
    EXPECT_EQ(0.0, read(handle, "USER0"));
}

}  // namespace
}  // namespace kvxtest
