#include "named_values.hpp"

#include "KorvexM.h"
#include "bench.hpp"

#include <optional>
#include <vector>

namespace kvx {
namespace {

// Current value of every named value, per unit in bench order, indexed like
// the unit's ValueSpec list.
using Store = std::vector<std::vector<double>>;

Store powerOnStore() {
    Store store;
    for (const UnitSpec& unit : benchUnits()) {
        std::vector<double> values;
        for (const ValueSpec& definition : unit.values) {
            values.push_back(definition.initial);
        }
        store.push_back(std::move(values));
    }
    return store;
}

Store& store() {
    static Store values = powerOnStore();
    return values;
}

// Position of name in the unit's value list.
std::optional<std::size_t> find(std::size_t unit, std::string_view name) {
    const auto& specs = benchUnits()[unit].values;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (specs[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

std::int32_t readValue(std::size_t unit, std::string_view name, double& value) {
    const auto slot = find(unit, name);
    if (!slot) {
        return KVX_ERR_UNKNOWN_NAME;
    }
    value = store()[unit][*slot];
    return KVX_NOERROR;
}

std::int32_t writeValue(std::size_t unit, std::string_view name, double value) {
    const auto slot = find(unit, name);
    if (!slot) {
        return KVX_ERR_UNKNOWN_NAME;
    }
    const ValueSpec& definition = benchUnits()[unit].values[*slot];
    if (!definition.writable) {
        return KVX_ERR_READ_ONLY;
    }
    if (!withinLimit(definition.limit, value)) {
        return KVX_ERR_OUT_OF_RANGE;
    }
    store()[unit][*slot] = value;
    return KVX_NOERROR;
}

void resetValues() {
    store() = powerOnStore();
}

} // namespace kvx
