#include "units.hpp"

#include "KorvexM.h"
#include "active_bench.hpp"

#include <algorithm>
#include <limits>

namespace korvexm {
namespace {

struct Connection {
    std::int32_t handle;
    std::size_t unit;
};

struct Connections {
    std::vector<Connection> open;  // kept in ascending handle order: handles only grow
    std::int64_t nextHandle = 1;
};

Connections& connections() {
    static Connections state;
    return state;
}

bool isOpen(std::size_t unit) {
    const auto& open = connections().open;
    return std::any_of(open.begin(), open.end(), [unit](const Connection& c) { return c.unit == unit; });
}

}  // namespace

std::int32_t openUnit(std::string_view deviceType, std::string_view connectionType, std::string_view identifier,
                      std::int32_t& handle) {
    if (!benchProblem().empty()) {
        return KVX_ERR_BENCH_INVALID;
    }
    const Bench& bench = activeBench();
    if (!bench.isKnownDeviceType(deviceType)) {
        return KVX_ERR_UNKNOWN_DEVICE_TYPE;
    }
    if (!bench.isKnownConnectionType(connectionType)) {
        return KVX_ERR_UNKNOWN_CONNECTION;
    }
    if (!bench.isKnownIdentifier(identifier)) {
        return KVX_ERR_UNKNOWN_IDENTIFIER;
    }
    const auto& units = bench.units();
    bool anyMatch = false;
    for (std::size_t unit = 0; unit < units.size(); ++unit) {
        if (!unitMatches(units[unit], deviceType, connectionType, identifier)) {
            continue;
        }
        anyMatch = true;
        if (isOpen(unit)) {
            continue;
        }
        if (units[unit].openFault != KVX_NOERROR) {
            return units[unit].openFault;
        }
        Connections& state = connections();
        if (state.nextHandle > std::numeric_limits<std::int32_t>::max()) {
            return KVX_ERR_NO_HANDLE_LEFT;
        }
        const auto issued = static_cast<std::int32_t>(state.nextHandle);
        state.open.push_back({issued, unit});
        ++state.nextHandle;
        handle = issued;
        return KVX_NOERROR;
    }
    return anyMatch ? KVX_ERR_UNIT_BUSY : KVX_ERR_NO_MATCHING_UNIT;
}

std::int32_t closeHandle(std::int32_t handle) {
    auto& open = connections().open;
    const auto it =
        std::find_if(open.begin(), open.end(), [handle](const Connection& c) { return c.handle == handle; });
    if (it == open.end()) {
        return KVX_ERR_INVALID_HANDLE;
    }
    open.erase(it);
    return KVX_NOERROR;
}

std::optional<std::size_t> unitOf(std::int32_t handle) {
    const auto& open = connections().open;
    const auto it =
        std::find_if(open.begin(), open.end(), [handle](const Connection& c) { return c.handle == handle; });
    if (it == open.end()) {
        return std::nullopt;
    }
    return it->unit;
}

std::vector<std::int32_t> openHandleList() {
    std::vector<std::int32_t> handles;
    for (const Connection& c : connections().open) {
        handles.push_back(c.handle);
    }
    return handles;
}

void resetConnections() { connections() = Connections{}; }

}  // namespace korvexm
