#pragma once

// The arrays that the measured calls take, as MATLAB code would write them, and the simulated units
// they address.

#include <cstddef>
#include <cstdint>
#include <string>

#include "MatlabDataArray.hpp"
#include "kit/Arrays.hpp"

namespace kvxbench {

using kvxtest::chars;
using kvxtest::dbl;
using kvxtest::i32;
using kvxtest::str;

/// A 1xN string array of writable names of a KX200 and the matching 1xN values, each value in
/// its output's range; pair i is the same for every N.
matlab::data::Array writeNames(std::size_t count);
matlab::data::Array writeValues(std::size_t count);
std::string writeName(std::size_t i);
double writeValue(std::size_t i);

/// The three texts that open one simulated unit.
struct Unit {
    const char* deviceType;
    const char* connectionType;
    const char* identifier;
};

/// Opened and closed by the open figures.
constexpr Unit kOpenedUnit{"KX100", "USB", "31000101"};
/// Opened directly before each measured close.
constexpr Unit kClosedUnit{"KX100", "ETH", "31000102"};
/// Held open for the reads and writes.
constexpr Unit kWorkUnit{"KX200", "USB", "32000201"};

/// Opens a unit directly through the library; throws when the library refuses.
std::int32_t openDirectly(const Unit& unit);

}  // namespace kvxbench
