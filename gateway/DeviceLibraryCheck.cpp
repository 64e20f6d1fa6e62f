// Fails the build when the declarations the commands use drift from the device library's header.

#include <type_traits>

#include "KorvexM.h"
#include "gateway/DeviceLibrary.hpp"

static_assert(
    std::is_same_v<decltype(&KVX_OpenS), std::int32_t (*)(const char*, const char*, const char*, std::int32_t*)>);
static_assert(std::is_same_v<decltype(&KVX_Close), std::int32_t (*)(std::int32_t)>);
static_assert(std::is_same_v<decltype(&KVX_eReadName), std::int32_t (*)(std::int32_t, const char*, double*)>);
static_assert(
    std::is_same_v<decltype(&KVX_eWriteNames),
                   std::int32_t (*)(std::int32_t, std::int32_t, const char* const*, const double*, std::int32_t*)>);
static_assert(std::is_same_v<decltype(&KVX_ErrorToString), void (*)(std::int32_t, char*)>);
