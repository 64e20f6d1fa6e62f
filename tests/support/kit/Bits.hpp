#pragma once

// A double's bit pattern and back, for checks that must tell NaN payloads and -0 apart.

#include <cstdint>
#include <cstring>

namespace kvxtest {

inline std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double fromBits(std::uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace kvxtest
