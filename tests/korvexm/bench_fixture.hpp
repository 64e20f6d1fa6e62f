// Shared fixture: every test starts and ends with the bench at power-on.
#pragma once

#include "KorvexM.h"
#include "KorvexMSim.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "kit/Bits.hpp"

namespace kvxtest {

class BenchTest : public ::testing::Test {
protected:
    void SetUp() override { kvxsim::reset(); }
    void TearDown() override { kvxsim::reset(); }

    // Opens a unit that the test expects to be free.
    static std::int32_t openUnit(const char* deviceType, const char* connectionType, const char* identifier) {
        std::int32_t handle = 0;
        EXPECT_EQ(KVX_NOERROR, KVX_OpenS(deviceType, connectionType, identifier, &handle));
        return handle;
    }

    // Reads a value that the test expects to exist.
    static double read(std::int32_t handle, const char* name) {
        double value = -12345.0;
        EXPECT_EQ(KVX_NOERROR, KVX_eReadName(handle, name, &value)) << name;
        return value;
    }

    // Writes one pair; returns the code and checks that the reported index
    // agrees with it: -1 when written, else 0 (the pair failed, or the
    // handle was refused and no pair was written).
    static std::int32_t writeOne(std::int32_t handle, const char* name, double value) {
        const char* names[] = {name};
        const double values[] = {value};
        std::int32_t reported = 99;
        const std::int32_t code = KVX_eWriteNames(handle, 1, names, values, &reported);
        EXPECT_EQ(code == KVX_NOERROR ? -1 : 0, reported) << name;
        return code;
    }
};

}  // namespace kvxtest
