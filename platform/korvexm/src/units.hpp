// Connections to bench units: opening by the three texts, handles, closing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvexm {

// Opens the first free unit of the active bench matching all three texts; on
// success stores the new handle in handle and returns KVX_NOERROR, otherwise
// leaves it alone. A unit with an open fault refuses with its code.
std::int32_t openUnit(std::string_view deviceType, std::string_view connectionType, std::string_view identifier,
                      std::int32_t& handle);

// Closes an open handle.
std::int32_t closeHandle(std::int32_t handle);

// The bench index of the unit behind an open handle.
std::optional<std::size_t> unitOf(std::int32_t handle);

// Open handles in ascending order.
std::vector<std::int32_t> openHandleList();

// Every unit closed, handle counter back to 1.
void resetConnections();

}  // namespace korvexm
