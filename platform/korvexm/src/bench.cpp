#include "bench.hpp"

#include <algorithm>

namespace korvexm {
namespace {

template <typename Field>
bool anyUnitHas(const std::vector<UnitDefinition>& units, std::string_view text, Field field) {
    return text == kAny ||
           std::any_of(units.begin(), units.end(), [&](const UnitDefinition& u) { return u.*field == text; });
}

bool fits(std::string_view wanted, std::string_view actual) { return wanted == kAny || wanted == actual; }

}  // namespace

Bench::Bench(std::vector<UnitDefinition> units) : units_(std::move(units)) {
    index_.resize(units_.size());
    for (std::size_t unit = 0; unit < units_.size(); ++unit) {
        const auto& values = units_[unit].values;
        index_[unit].reserve(values.size());
        for (std::size_t slot = 0; slot < values.size(); ++slot) {
            index_[unit].emplace(values[slot].name, slot);
        }
    }
}

std::optional<std::size_t> Bench::find(std::size_t unit, std::string_view name) const {
    const auto& names = index_[unit];
    const auto it = names.find(name);
    if (it == names.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool Bench::isKnownDeviceType(std::string_view text) const {
    return anyUnitHas(units_, text, &UnitDefinition::deviceType);
}

bool Bench::isKnownConnectionType(std::string_view text) const {
    return anyUnitHas(units_, text, &UnitDefinition::connectionType);
}

bool Bench::isKnownIdentifier(std::string_view text) const {
    return anyUnitHas(units_, text, &UnitDefinition::identifier);
}

bool unitMatches(const UnitDefinition& unit, std::string_view deviceType, std::string_view connectionType,
                 std::string_view identifier) {
    return fits(deviceType, unit.deviceType) && fits(connectionType, unit.connectionType) &&
           fits(identifier, unit.identifier);
}

bool accepts(const ValueDefinition& definition, double value) {
    switch (definition.kind) {
    case ValueKind::Register: return true;
    case ValueKind::Output:
        return value >= definition.lowest && value <= definition.highest &&
               (definition.allowed.empty() ||
                std::find(definition.allowed.begin(), definition.allowed.end(), value) != definition.allowed.end());
    case ValueKind::Identity:
    case ValueKind::Input: return false;
    }
    return false;
}

}  // namespace korvexm
