#include "error_text.hpp"

#include "KorvexM.h"
#include "active_bench.hpp"

#include <cstdio>

namespace korvexm {
namespace {

struct CodeText {
    std::int32_t code;
    const char* text;
};

constexpr CodeText kTexts[] = {
    {KVX_NOERROR, "No error"},
    {KVX_ERR_NULL_POINTER, "A pointer argument is null"},
    {KVX_ERR_UNKNOWN_DEVICE_TYPE, "Unknown device type (use KX100, KX200 or ANY)"},
    {KVX_ERR_UNKNOWN_CONNECTION, "Unknown connection type (use USB, ETH or ANY)"},
    {KVX_ERR_UNKNOWN_IDENTIFIER, "Unknown identifier (use a unit's serial number or ANY)"},
    {KVX_ERR_NO_MATCHING_UNIT, "No unit matches the device type, connection type and identifier together"},
    {KVX_ERR_UNIT_BUSY, "Every matching unit is already open"},
    {KVX_ERR_NO_HANDLE_LEFT, "No handle left to issue"},
    {KVX_ERR_INVALID_HANDLE, "Invalid handle: never opened or already closed"},
    {KVX_ERR_UNKNOWN_NAME, "The unit has no value of that name"},
    {KVX_ERR_READ_ONLY, "The named value is read-only"},
    {KVX_ERR_OUT_OF_RANGE, "The value is outside the range of that output"},
    {KVX_ERR_NEGATIVE_FRAMES, "The number of frames is negative"},
    {KVX_ERR_INTERNAL, "Internal failure of the simulator"},
    {KVX_ERR_BENCH_INVALID, "Invalid bench description"},
};

// A path or a key quoted from a bench file may hold any byte; the text is ASCII.
void printableAscii(char* text) {
    for (; *text != '\0'; ++text) {
        const auto byte = static_cast<unsigned char>(*text);
        if (byte < 0x20 || byte > 0x7E) {
            *text = '?';
        }
    }
}

}  // namespace

void writeErrorText(std::int32_t code, char* buffer) {
    for (const CodeText& entry : kTexts) {
        if (entry.code != code) {
            continue;
        }
        if (code == KVX_ERR_BENCH_INVALID && !benchProblem().empty()) {
            // Names the file, line and problem, cut to fit the buffer.
            std::snprintf(buffer, KVX_ERROR_STRING_SIZE, "%s: %s", entry.text, benchProblem().c_str());
            printableAscii(buffer);
        } else {
            std::snprintf(buffer, KVX_ERROR_STRING_SIZE, "%s", entry.text);
        }
        return;
    }
    std::snprintf(buffer, KVX_ERROR_STRING_SIZE, "Unknown error code %ld", static_cast<long>(code));
}

}  // namespace korvexm
