#pragma once

// What a call must do, worked out from its inputs alone: which argument rule refuses it, or which
// conversion fails before the library, or with which arguments the library is called.

#include <cstdint>
#include <string>
#include <vector>

#include "Call.hpp"

namespace kvxfuzz {

enum class Stage { Rule, Conversion, Library };

/// The arguments the library must receive, as the simulated library records them (texts cut at
/// their first NUL). Only the fields of the call's own function are used.
struct LibraryArgs {
    std::vector<std::string> texts;  ///< KVX_OpenS: device type, connection type, identifier
    std::int32_t handle = 0;         ///< also the code of KVX_ErrorToString
    std::string name;                ///< KVX_eReadName
    std::int32_t numFrames = 0;      ///< KVX_eWriteNames
    std::vector<std::string> names;
    std::vector<std::uint64_t> valueBits;
};

struct Expectation {
    Stage stage = Stage::Library;
    /// Rule: the rule's message. Conversion: the conversion's message, empty for an allocation
    /// failure, whose text is the standard library's.
    std::string message;
    LibraryArgs args;  ///< Library only
};

Expectation expect(const Call& call);

/// Texts of the standard library's allocation failures.
bool isAllocationFailure(const std::string& message);

}  // namespace kvxfuzz
