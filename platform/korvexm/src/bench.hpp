// The fixed bench: which units exist, how they are addressed and which named
// values each one carries, with their power-on values.
#ifndef KORVEXM_BENCH_HPP
#define KORVEXM_BENCH_HPP

#include <cstddef>
#include <string_view>
#include <vector>

namespace kvx {

// What a writable value accepts. Read-only values carry Limit::Any.
enum class Limit { Any, ZeroToFiveVolts, ZeroOrOne };

struct ValueSpec {
    std::string_view name;
    bool writable;
    Limit limit;
    double initial; // the fixed reading of a read-only value, the power-on value of a writable one
};

struct UnitSpec {
    std::string_view deviceType;
    std::string_view connectionType;
    std::string_view serial;
    std::vector<ValueSpec> values;
};

// The units in bench order; the order decides which unit "ANY" opens first.
const std::vector<UnitSpec>& benchUnits();

// The wildcard that matches every device type, connection type or identifier.
inline constexpr std::string_view kAny = "ANY";

// Whether a text names something on the bench (or is the wildcard).
bool isKnownDeviceType(std::string_view text);
bool isKnownConnectionType(std::string_view text);
bool isKnownIdentifier(std::string_view text);

// Whether a unit answers to the three texts.
bool unitMatches(const UnitSpec& unit, std::string_view deviceType, std::string_view connectionType,
                 std::string_view identifier);

// Whether value lies within limit; NaN lies within Limit::Any only.
bool withinLimit(Limit limit, double value);

} // namespace kvx

#endif
