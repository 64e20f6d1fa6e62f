#include "bench_fixture.hpp"

#include <cmath>
#include <limits>
#include <string>

namespace kvxtest {
namespace {

class ReadWriteTest : public BenchTest {
protected:
    void SetUp() override {
        BenchTest::SetUp();
        kx100usb = units[0] = openUnit("KX100", "USB", "31000101");
        kx100eth = units[1] = openUnit("KX100", "ETH", "31000102");
        kx200 = units[2] = openUnit("KX200", "USB", "32000201");
    }
    std::int32_t units[3] = {};
    std::int32_t kx100usb = 0;
    std::int32_t kx100eth = 0;
    std::int32_t kx200 = 0;
};

TEST_F(ReadWriteTest, ReadsIdentityAndInputValuesOfEachUnit) {
    struct Reading {
        int unit;  // position in bench order
        const char* name;
        double expected;
    };
    const Reading cases[] = {
        {0, "SERIAL", 31000101.0}, {0, "PRODUCT_ID", 100.0}, {0, "FIRMWARE", 1.25},     {0, "TEMP_C", 23.5},
        {0, "VIN0", 1.25},         {0, "VIN1", -0.5},        {1, "SERIAL", 31000102.0}, {1, "PRODUCT_ID", 100.0},
        {1, "TEMP_C", 24.0},       {1, "VIN0", 2.5},         {1, "VIN1", 3.75},         {2, "SERIAL", 32000201.0},
        {2, "PRODUCT_ID", 200.0},  {2, "FIRMWARE", 2.5},     {2, "TEMP_C", 26.25},      {2, "VIN0", 0.125},
        {2, "VIN1", 4.0},          {2, "VIN2", -2.25},       {2, "VIN3", 9.5},
    };
    for (const Reading& c : cases) {
        EXPECT_EQ(c.expected, read(units[c.unit], c.name)) << c.name;
        EXPECT_EQ(c.expected, read(units[c.unit], c.name)) << c.name << " read again";
    }
}

TEST_F(ReadWriteTest, WritableValuesPowerOnAtZero) {
    for (const char* name : {"VOUT0", "VOUT1", "DOUT0", "DOUT1", "USER0", "USER1"}) {
        EXPECT_EQ(0u, bitsOf(read(kx200, name))) << name;
    }
}

TEST_F(ReadWriteTest, UnknownNamesAreRefusedAndLeaveTheValueAlone) {
    // KX200-only names do not exist on a KX100; names match case-sensitively.
    for (const char* name : {"VIN2", "VOUT1", "DOUT1", "USER1", "vout0", "SERIAL ", "", "NOPE"}) {
        double value = 6.5;
        EXPECT_EQ(KVX_ERR_UNKNOWN_NAME, KVX_eReadName(kx100usb, name, &value)) << name;
        EXPECT_EQ(6.5, value) << name;
        EXPECT_EQ(KVX_ERR_UNKNOWN_NAME, writeOne(kx100usb, name, 1.0)) << name;
    }
}

TEST_F(ReadWriteTest, BadReadArgumentsLeaveTheValueAlone) {
    double value = 6.5;
    EXPECT_EQ(KVX_ERR_INVALID_HANDLE, KVX_eReadName(kx200 + 1, "SERIAL", &value));
    EXPECT_EQ(KVX_ERR_NULL_POINTER, KVX_eReadName(kx200, nullptr, &value));
    EXPECT_EQ(6.5, value);
    EXPECT_EQ(KVX_ERR_NULL_POINTER, KVX_eReadName(kx200, "SERIAL", nullptr));
}

TEST_F(ReadWriteTest, UserRegistersKeepEveryDoubleBitForBit) {
    const std::uint64_t patterns[] = {
        0x7ff8000000000123ULL,  // quiet NaN with a payload
        0xfff0000000000001ULL,  // signalling NaN, sign set
        0x8000000000000000ULL,  // -0
        0x7ff0000000000000ULL,  // +Inf
        0xfff0000000000000ULL,  // -Inf
        0x0000000000000001ULL,  // smallest subnormal
        bitsOf(std::numeric_limits<double>::max()),
        bitsOf(-1e300),
    };
    for (const char* name : {"USER0", "USER1"}) {
        for (std::uint64_t bits : patterns) {
            ASSERT_EQ(KVX_NOERROR, writeOne(kx200, name, fromBits(bits))) << name << " " << bits;
            EXPECT_EQ(bits, bitsOf(read(kx200, name))) << name << " " << bits;
        }
    }
}

TEST_F(ReadWriteTest, RangedOutputsAcceptTheirRangeAndRefuseTheRest) {
    struct Case {
        const char* name;
        double value;
        std::int32_t code;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"VOUT0", 0.0, KVX_NOERROR},
        {"VOUT0", 5.0, KVX_NOERROR},
        {"VOUT0", 2.345, KVX_NOERROR},
        {"VOUT0", -0.0, KVX_NOERROR},
        {"VOUT1", 4.999, KVX_NOERROR},
        {"VOUT0", std::nextafter(5.0, 6.0), KVX_ERR_OUT_OF_RANGE},
        {"VOUT0", -std::numeric_limits<double>::denorm_min(), KVX_ERR_OUT_OF_RANGE},
        {"VOUT0", nan, KVX_ERR_OUT_OF_RANGE},
        {"VOUT1", inf, KVX_ERR_OUT_OF_RANGE},
        {"VOUT1", -inf, KVX_ERR_OUT_OF_RANGE},
        {"DOUT0", 1.0, KVX_NOERROR},
        {"DOUT0", 0.0, KVX_NOERROR},
        {"DOUT1", 1.0, KVX_NOERROR},
        {"DOUT0", 0.5, KVX_ERR_OUT_OF_RANGE},
        {"DOUT0", 2.0, KVX_ERR_OUT_OF_RANGE},
        {"DOUT0", -1.0, KVX_ERR_OUT_OF_RANGE},
        {"DOUT1", nan, KVX_ERR_OUT_OF_RANGE},
        {"DOUT1", std::nextafter(1.0, 2.0), KVX_ERR_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.value));
        const std::uint64_t before = bitsOf(read(kx200, c.name));
        ASSERT_EQ(c.code, writeOne(kx200, c.name, c.value));
        const std::uint64_t expected = c.code == KVX_NOERROR ? bitsOf(c.value) : before;
        EXPECT_EQ(expected, bitsOf(read(kx200, c.name)));
    }
}

TEST_F(ReadWriteTest, ReadOnlyValuesRefuseWrites) {
    for (const char* name : {"SERIAL", "PRODUCT_ID", "FIRMWARE", "TEMP_C", "VIN0", "VIN1", "VIN2", "VIN3"}) {
        const double before = read(kx200, name);
        EXPECT_EQ(KVX_ERR_READ_ONLY, writeOne(kx200, name, 1.0)) << name;
        EXPECT_EQ(before, read(kx200, name)) << name;
    }
}

TEST_F(ReadWriteTest, OutputsBelongToTheirUnitAndSurviveReopening) {
    ASSERT_EQ(KVX_NOERROR, writeOne(kx100usb, "VOUT0", 3.5));
    ASSERT_EQ(KVX_NOERROR, writeOne(kx100usb, "USER0", -7.0));
    EXPECT_EQ(0.0, read(kx100eth, "VOUT0"));
    EXPECT_EQ(0.0, read(kx200, "USER0"));

    ASSERT_EQ(KVX_NOERROR, KVX_Close(kx100usb));
    const std::int32_t again = openUnit("KX100", "USB", "31000101");
    EXPECT_EQ(3.5, read(again, "VOUT0"));
    EXPECT_EQ(-7.0, read(again, "USER0"));
}

}  // namespace
}  // namespace kvxtest
