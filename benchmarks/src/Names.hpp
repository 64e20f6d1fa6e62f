#pragma once

// Names of the measured scenarios, shared by the registry, the summary and the probe.
//
//   <command>/library          the device-library function called directly
//   <command>/host             a do-nothing MEX function called through the host with the
//                              command's inputs
//   <command>/reference        the hand-written MEX function, good arguments
//   <command>/deliverable      the deliverable, good arguments
//   <command>/.../arg_error    the same MEX function with an argument that fails a type rule
//   eWriteNames/<impl>/<pairs> write-names figures for a number of pairs
//   eWriteNames/convert/<pairs>        converting the names alone, read in place
//   eWriteNames/convert_frame/<pairs>  the same through the frame's string-element conversion

#include <cstdint>
#include <string>
#include <vector>

namespace kvxbench {

/// The five commands, by their library function's name without the prefix.
inline const std::vector<std::string>& commandNames() {
    static const std::vector<std::string> names = {"OpenS", "Close", "eReadName", "eWriteNames", "ErrorToString"};
    return names;
}

/// Pair counts of the write-names scaling figures.
inline const std::vector<std::int64_t>& pairCounts() {
    static const std::vector<std::int64_t> counts = {1, 16, 256, 4096, 65536, 1000000};
    return counts;
}

/// The pair count that stands for write-names in the per-command figures.
constexpr std::int64_t kTablePairs = 16;

inline std::string libraryName(const std::string& command) {
    return command == "eWriteNames" ? "eWriteNames/library/" + std::to_string(kTablePairs) : command + "/library";
}

inline std::string hostName(const std::string& command) { return command + "/host"; }

inline std::string mexName(const std::string& command, const std::string& impl) {
    return command == "eWriteNames" ? "eWriteNames/" + impl + "/" + std::to_string(kTablePairs) : command + "/" + impl;
}

inline std::string argErrorName(const std::string& command, const std::string& impl) {
    return command + "/" + impl + "/arg_error";
}

inline std::string pairsName(const std::string& impl, std::int64_t pairs) {
    return "eWriteNames/" + impl + "/" + std::to_string(pairs);
}

}  // namespace kvxbench
