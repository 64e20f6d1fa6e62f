// The named values of each unit: lookup by name, reads, checked writes.
#ifndef KORVEXM_NAMED_VALUES_HPP
#define KORVEXM_NAMED_VALUES_HPP

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvx {

// Reads a value of a bench unit; stores it in value only on success.
std::int32_t readValue(std::size_t unit, std::string_view name, double& value);

// Writes a value of a bench unit if it is writable and value is within its limit.
std::int32_t writeValue(std::size_t unit, std::string_view name, double value);

// Every value back to its power-on reading.
void resetValues();

} // namespace kvx

#endif
