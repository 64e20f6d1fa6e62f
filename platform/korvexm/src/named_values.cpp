#include "named_values.hpp"

#include "KorvexM.h"
#include "active_bench.hpp"

#include <vector>

namespace korvexm {
namespace {

// The state of one named value: the current value of a writable one, the
// position of the next reading of an input.
struct Slot {
    double value = 0.0;
    std::size_t nextReading = 0;
};

// Per unit in bench order, indexed like the unit's ValueDefinition list.
using Store = std::vector<std::vector<Slot>>;

Store& store() {
    static Store slots;
    return slots;
}

}  // namespace

std::int32_t readValue(std::size_t unit, std::string_view name, double& value) {
    const Bench& bench = activeBench();
    const auto index = bench.find(unit, name);
    if (!index) {
        return KVX_ERR_UNKNOWN_NAME;
    }
    const ValueDefinition& definition = bench.units()[unit].values[*index];
    if (definition.readFault != KVX_NOERROR) {
        return definition.readFault;
    }
    Slot& slot = store()[unit][*index];
    switch (definition.kind) {
    case ValueKind::Identity: value = definition.readings.front(); break;
    case ValueKind::Input:
        value = definition.readings[slot.nextReading];
        slot.nextReading = (slot.nextReading + 1) % definition.readings.size();
        break;
    case ValueKind::Output:
    case ValueKind::Register: value = slot.value; break;
    }
    return KVX_NOERROR;
}

std::int32_t writeValue(std::size_t unit, std::string_view name, double value) {
    const Bench& bench = activeBench();
    const auto index = bench.find(unit, name);
    if (!index) {
        return KVX_ERR_UNKNOWN_NAME;
    }
    const ValueDefinition& definition = bench.units()[unit].values[*index];
    if (definition.writeFault != KVX_NOERROR) {
        return definition.writeFault;
    }
    if (definition.kind == ValueKind::Identity || definition.kind == ValueKind::Input) {
        return KVX_ERR_READ_ONLY;
    }
    if (!accepts(definition, value)) {
        return KVX_ERR_OUT_OF_RANGE;
    }
    store()[unit][*index].value = value;
    return KVX_NOERROR;
}

void resetValues(const Bench& bench) {
    Store fresh;
    fresh.reserve(bench.units().size());
    for (const UnitDefinition& unit : bench.units()) {
        std::vector<Slot> slots;
        slots.reserve(unit.values.size());
        for (const ValueDefinition& definition : unit.values) {
            slots.push_back({definition.powerOn, 0});
        }
        fresh.push_back(std::move(slots));
    }
    store() = std::move(fresh);
}

}  // namespace korvexm
