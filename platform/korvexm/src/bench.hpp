// A bench: which units exist, how they are addressed, which named values each
// one carries and which faults it injects. Built by the bench file loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvexm {

enum class ValueKind {
    Identity,  // read-only, one fixed value
    Input,     // read-only, a fixed reading or a cyclic sequence of readings
    Output,    // writable within an inclusive range, optionally only an allowed set
    Register,  // writable, keeps any double bit for bit
};

struct ValueDefinition {
    std::string name;
    ValueKind kind = ValueKind::Register;
    std::vector<double> readings;  // Identity: the value; Input: the readings in order
    double powerOn = 0.0;          // Output and Register
    double lowest = 0.0;           // Output: the inclusive range
    double highest = 0.0;
    std::vector<double> allowed;  // Output: empty when every value in range is accepted
    std::int32_t readFault = 0;   // nonzero: every read fails with this code
    std::int32_t writeFault = 0;  // nonzero: every write fails with this code
};

struct UnitDefinition {
    std::string deviceType;
    std::string connectionType;
    std::string identifier;
    std::int32_t openFault = 0;  // nonzero: opening the unit fails with this code
    std::vector<ValueDefinition> values;
};

// The units in bench order (the order decides which unit "ANY" opens first),
// with a hash index of every unit's names.
class Bench {
public:
    Bench() = default;
    explicit Bench(std::vector<UnitDefinition> units);
    // The index points into the units' names: moving keeps it valid, copying would not.
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;
    Bench(Bench&&) = default;
    Bench& operator=(Bench&&) = default;

    const std::vector<UnitDefinition>& units() const { return units_; }

    // Position of name in the unit's value list.
    std::optional<std::size_t> find(std::size_t unit, std::string_view name) const;

    // Whether a text names something on the bench (or is the wildcard).
    bool isKnownDeviceType(std::string_view text) const;
    bool isKnownConnectionType(std::string_view text) const;
    bool isKnownIdentifier(std::string_view text) const;

private:
    std::vector<UnitDefinition> units_;
    std::vector<std::unordered_map<std::string_view, std::size_t>> index_;
};

// The wildcard that matches every device type, connection type or identifier.
inline constexpr std::string_view kAny = "ANY";

// Whether a unit answers to the three texts.
bool unitMatches(const UnitDefinition& unit, std::string_view deviceType, std::string_view connectionType,
                 std::string_view identifier);

// Whether a writable value accepts value; NaN passes a register only.
bool accepts(const ValueDefinition& definition, double value);

}  // namespace korvexm
