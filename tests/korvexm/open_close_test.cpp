#include "bench_fixture.hpp"

#include <set>
#include <string>
#include <vector>

namespace kvxtest {
namespace {

using OpenTest = BenchTest;

struct Address {
    const char* deviceType;
    const char* connectionType;
    const char* identifier;
    double serial;  // SERIAL of the unit that must open
};

TEST_F(OpenTest, OpensTheUnitNamedByExactTextsOrAny) {
    const Address cases[] = {
        {"KX100", "USB", "31000101", 31000101.0}, {"KX100", "ETH", "31000102", 31000102.0},
        {"KX200", "USB", "32000201", 32000201.0}, {"KX200", "ANY", "ANY", 32000201.0},
        {"ANY", "ETH", "ANY", 31000102.0},        {"ANY", "ANY", "32000201", 32000201.0},
        {"KX100", "ANY", "31000102", 31000102.0}, {"ANY", "USB", "ANY", 31000101.0},
    };
    for (const Address& a : cases) {
        SCOPED_TRACE(std::string(a.deviceType) + "/" + a.connectionType + "/" + a.identifier);
        kvxsim::reset();
        std::int32_t handle = -7;
        ASSERT_EQ(KVX_NOERROR, KVX_OpenS(a.deviceType, a.connectionType, a.identifier, &handle));
        EXPECT_GT(handle, 0);
        EXPECT_EQ(a.serial, read(handle, "SERIAL"));
        EXPECT_EQ(std::vector<std::int32_t>{handle}, kvxsim::openHandles());
    }
}

TEST_F(OpenTest, AnyTakesFreeUnitsInBenchOrderThenReportsBusy) {
    const double expected[] = {31000101.0, 31000102.0, 32000201.0};
    for (double serial : expected) {
        EXPECT_EQ(serial, read(openUnit("ANY", "ANY", "ANY"), "SERIAL"));
    }
    std::int32_t handle = 555;
    EXPECT_EQ(KVX_ERR_UNIT_BUSY, KVX_OpenS("ANY", "ANY", "ANY", &handle));
    EXPECT_EQ(555, handle);

    // With the first unit closed again, ANY finds it before the others.
    ASSERT_EQ(KVX_NOERROR, KVX_Close(kvxsim::openHandles().front()));
    EXPECT_EQ(31000101.0, read(openUnit("ANY", "ANY", "ANY"), "SERIAL"));
}

TEST_F(OpenTest, UsbAnyPassesOverABusyUnitToTheNextMatch) {
    openUnit("KX100", "USB", "31000101");
    EXPECT_EQ(32000201.0, read(openUnit("ANY", "USB", "ANY"), "SERIAL"));
    std::int32_t handle = 555;
    EXPECT_EQ(KVX_ERR_UNIT_BUSY, KVX_OpenS("ANY", "USB", "ANY", &handle));
    EXPECT_EQ(555, handle);
}

struct FailedOpen {
    const char* deviceType;
    const char* connectionType;
    const char* identifier;
    std::int32_t code;
};

TEST_F(OpenTest, RefusedOpensReturnTheirCodeAndLeaveTheHandleAlone) {
    const FailedOpen cases[] = {
        {"KX300", "USB", "31000101", KVX_ERR_UNKNOWN_DEVICE_TYPE},
        {"kx100", "USB", "31000101", KVX_ERR_UNKNOWN_DEVICE_TYPE},
        {"", "USB", "31000101", KVX_ERR_UNKNOWN_DEVICE_TYPE},
        {"any", "ANY", "ANY", KVX_ERR_UNKNOWN_DEVICE_TYPE},
        {"KX100 ", "USB", "31000101", KVX_ERR_UNKNOWN_DEVICE_TYPE},
        {"NOPE", "NOPE", "NOPE", KVX_ERR_UNKNOWN_DEVICE_TYPE},
        {"KX100", "usb", "31000101", KVX_ERR_UNKNOWN_CONNECTION},
        {"KX100", "", "31000101", KVX_ERR_UNKNOWN_CONNECTION},
        {"ANY", "WIFI", "NOPE", KVX_ERR_UNKNOWN_CONNECTION},
        {"KX100", "USB", "31000103", KVX_ERR_UNKNOWN_IDENTIFIER},
        {"KX100", "USB", "", KVX_ERR_UNKNOWN_IDENTIFIER},
        {"ANY", "ANY", "3100010", KVX_ERR_UNKNOWN_IDENTIFIER},
        {"KX200", "ETH", "ANY", KVX_ERR_NO_MATCHING_UNIT},
        {"KX100", "ANY", "32000201", KVX_ERR_NO_MATCHING_UNIT},
        {"ANY", "ETH", "31000101", KVX_ERR_NO_MATCHING_UNIT},
    };
    for (const FailedOpen& c : cases) {
        SCOPED_TRACE(std::string("'") + c.deviceType + "'/'" + c.connectionType + "'/'" + c.identifier + "'");
        std::int32_t handle = 4242;
        EXPECT_EQ(c.code, KVX_OpenS(c.deviceType, c.connectionType, c.identifier, &handle));
        EXPECT_EQ(4242, handle);
        EXPECT_TRUE(kvxsim::openHandles().empty());
    }
}

TEST_F(OpenTest, NullPointersAreRefusedWithoutOpening) {
    std::int32_t handle = 4242;
    EXPECT_EQ(KVX_ERR_NULL_POINTER, KVX_OpenS(nullptr, "ANY", "ANY", &handle));
    EXPECT_EQ(KVX_ERR_NULL_POINTER, KVX_OpenS("ANY", nullptr, "ANY", &handle));
    EXPECT_EQ(KVX_ERR_NULL_POINTER, KVX_OpenS("ANY", "ANY", nullptr, &handle));
    EXPECT_EQ(KVX_ERR_NULL_POINTER, KVX_OpenS("ANY", "ANY", "ANY", nullptr));
    EXPECT_EQ(4242, handle);
    EXPECT_TRUE(kvxsim::openHandles().empty());
}

TEST_F(OpenTest, AnOpenUnitIsBusyUntilClosed) {
    const std::int32_t first = openUnit("KX200", "USB", "32000201");
    std::int32_t handle = 4242;
    EXPECT_EQ(KVX_ERR_UNIT_BUSY, KVX_OpenS("KX200", "USB", "32000201", &handle));
    EXPECT_EQ(4242, handle);
    EXPECT_EQ(KVX_ERR_UNIT_BUSY, KVX_OpenS("KX200", "ANY", "ANY", &handle));

    ASSERT_EQ(KVX_NOERROR, KVX_Close(first));
    const std::int32_t second = openUnit("KX200", "USB", "32000201");
    EXPECT_NE(first, second);
}

TEST_F(OpenTest, HandlesArePositiveDistinctAndNeverReused) {
    std::set<std::int32_t> seen;
    for (int round = 0; round < 20; ++round) {
        const std::int32_t a = openUnit("ANY", "ANY", "ANY");
        const std::int32_t b = openUnit("ANY", "ANY", "ANY");
        EXPECT_GT(a, 0);
        EXPECT_GT(b, 0);
        EXPECT_TRUE(seen.insert(a).second) << a;
        EXPECT_TRUE(seen.insert(b).second) << b;
        EXPECT_EQ(KVX_NOERROR, KVX_Close(a));
        EXPECT_EQ(KVX_NOERROR, KVX_Close(b));
    }
    EXPECT_TRUE(kvxsim::openHandles().empty());
}

using CloseTest = BenchTest;

TEST_F(CloseTest, ClosesOnceThenTheHandleIsInvalid) {
    const std::int32_t handle = openUnit("KX100", "ETH", "31000102");
    EXPECT_EQ(KVX_NOERROR, KVX_Close(handle));
    EXPECT_EQ(KVX_ERR_INVALID_HANDLE, KVX_Close(handle));

    double value = 8.5;
    EXPECT_EQ(KVX_ERR_INVALID_HANDLE, KVX_eReadName(handle, "SERIAL", &value));
    EXPECT_EQ(8.5, value);
    EXPECT_EQ(KVX_ERR_INVALID_HANDLE, writeOne(handle, "USER0", 1.0));
}

TEST_F(CloseTest, HandlesNeverIssuedAreInvalid) {
    const std::int32_t issued = openUnit("ANY", "ANY", "ANY");
    for (std::int32_t handle : {0, -1, issued + 1, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(KVX_ERR_INVALID_HANDLE, KVX_Close(handle)) << handle;
    }
    EXPECT_EQ(std::vector<std::int32_t>{issued}, kvxsim::openHandles());
}

TEST_F(CloseTest, ClosingOneConnectionLeavesTheOthersWorking) {
    const std::int32_t a = openUnit("KX100", "USB", "31000101");
    const std::int32_t b = openUnit("KX100", "ETH", "31000102");
    const std::int32_t c = openUnit("KX200", "USB", "32000201");
    ASSERT_EQ(KVX_NOERROR, KVX_Close(b));
    EXPECT_EQ((std::vector<std::int32_t>{a, c}), kvxsim::openHandles());
    EXPECT_EQ(31000101.0, read(a, "SERIAL"));
    EXPECT_EQ(32000201.0, read(c, "SERIAL"));
}

}  // namespace
}  // namespace kvxtest
