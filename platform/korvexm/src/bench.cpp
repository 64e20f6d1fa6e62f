#include "bench.hpp"

#include <algorithm>

namespace kvx {
namespace {

struct Readings {
    double tempC;
    double vin[4];
};

// Values every unit carries.
std::vector<ValueSpec> commonValues(double serial, double productId, double firmware, const Readings& r) {
    return {
        {"SERIAL", false, Limit::Any, serial},
        {"PRODUCT_ID", false, Limit::Any, productId},
        {"FIRMWARE", false, Limit::Any, firmware},
        {"TEMP_C", false, Limit::Any, r.tempC},
        {"VIN0", false, Limit::Any, r.vin[0]},
        {"VIN1", false, Limit::Any, r.vin[1]},
        {"VOUT0", true, Limit::ZeroToFiveVolts, 0.0},
        {"DOUT0", true, Limit::ZeroOrOne, 0.0},
        {"USER0", true, Limit::Any, 0.0},
    };
}

std::vector<ValueSpec> kx100Values(double serial, const Readings& r) {
    return commonValues(serial, 100.0, 1.25, r);
}

std::vector<ValueSpec> kx200Values(double serial, const Readings& r) {
    std::vector<ValueSpec> values = commonValues(serial, 200.0, 2.5, r);
    values.insert(values.end(), {
        {"VIN2", false, Limit::Any, r.vin[2]},
        {"VIN3", false, Limit::Any, r.vin[3]},
        {"VOUT1", true, Limit::ZeroToFiveVolts, 0.0},
        {"DOUT1", true, Limit::ZeroOrOne, 0.0},
        {"USER1", true, Limit::Any, 0.0},
    });
    return values;
}

std::vector<UnitSpec> makeBench() {
    std::vector<UnitSpec> units;
    units.push_back({"KX100", "USB", "31000101", kx100Values(31000101.0, {23.5, {1.25, -0.5, 0.0, 0.0}})});
    units.push_back({"KX100", "ETH", "31000102", kx100Values(31000102.0, {24.0, {2.5, 3.75, 0.0, 0.0}})});
    units.push_back({"KX200", "USB", "32000201", kx200Values(32000201.0, {26.25, {0.125, 4.0, -2.25, 9.5}})});
    return units;
}

template <typename Field>
bool anyUnitHas(std::string_view text, Field field) {
    const auto& units = benchUnits();
    return text == kAny ||
           std::any_of(units.begin(), units.end(), [&](const UnitSpec& u) { return u.*field == text; });
}

bool fits(std::string_view wanted, std::string_view actual) {
    return wanted == kAny || wanted == actual;
}

} // namespace

const std::vector<UnitSpec>& benchUnits() {
    static const std::vector<UnitSpec> units = makeBench();
    return units;
}

bool isKnownDeviceType(std::string_view text) {
    return anyUnitHas(text, &UnitSpec::deviceType);
}

bool isKnownConnectionType(std::string_view text) {
    return anyUnitHas(text, &UnitSpec::connectionType);
}

bool isKnownIdentifier(std::string_view text) {
    return anyUnitHas(text, &UnitSpec::serial);
}

bool unitMatches(const UnitSpec& unit, std::string_view deviceType, std::string_view connectionType,
                 std::string_view identifier) {
    return fits(deviceType, unit.deviceType) && fits(connectionType, unit.connectionType) &&
           fits(identifier, unit.serial);
}

bool withinLimit(Limit limit, double value) {
    switch (limit) {
    case Limit::Any:
        return true;
    case Limit::ZeroToFiveVolts:
        return value >= 0.0 && value <= 5.0;
    case Limit::ZeroOrOne:
        return value == 0.0 || value == 1.0;
    }
    return false;
}

} // namespace kvx
