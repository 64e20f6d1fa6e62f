// The named values of each unit: reads, checked writes, the faults they inject.
#pragma once

#include "bench.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvexm {

// Reads a value of a unit of the active bench; stores it in value only on success.
std::int32_t readValue(std::size_t unit, std::string_view name, double& value);

// Writes a value of a unit of the active bench if it is writable and accepts value.
std::int32_t writeValue(std::size_t unit, std::string_view name, double value);

// Every value of bench at power-on, inputs back at their first reading.
void resetValues(const Bench& bench);

}  // namespace korvexm
