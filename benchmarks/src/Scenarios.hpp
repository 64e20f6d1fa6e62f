#pragma once

// The scenarios of each command. `path` names the MEX file: the deliverable or its hand-written
// reference, which take the same arguments and must give the same results.

#include <cstddef>
#include <memory>
#include <string>

#include "Scenario.hpp"

namespace kvxbench {

// Each open opens kOpenedUnit; after() closes it directly, outside the measured call.
std::unique_ptr<Scenario> libraryOpen();
std::unique_ptr<Scenario> hostOpen();
std::unique_ptr<Scenario> mexOpen(const std::string& path, Arguments arguments);

// before() opens kClosedUnit directly and makes its handle array; the close is measured.
std::unique_ptr<Scenario> libraryClose();
std::unique_ptr<Scenario> hostClose();
std::unique_ptr<Scenario> mexClose(const std::string& path, Arguments arguments);

// Reads TEMP_C of kWorkUnit.
std::unique_ptr<Scenario> libraryRead();
std::unique_ptr<Scenario> hostRead();
std::unique_ptr<Scenario> mexRead(const std::string& path, Arguments arguments);

// The text of KVX_ERR_INVALID_HANDLE.
std::unique_ptr<Scenario> libraryErrorText();
std::unique_ptr<Scenario> hostErrorText();
std::unique_ptr<Scenario> mexErrorText(const std::string& path, Arguments arguments);

// Writes `pairs` pairs (writeNames, writeValues) to kWorkUnit.
std::unique_ptr<Scenario> libraryWrite(std::size_t pairs);
std::unique_ptr<Scenario> hostWrite(std::size_t pairs);
std::unique_ptr<Scenario> mexWrite(const std::string& path, std::size_t pairs, Arguments arguments);

/// Converts the names of `pairs` pairs to 8-bit texts and nothing else: read in place with a
/// minimal conversion, or through the gateway frame's string-element conversion.
enum class Conversion { Minimal, Frame };
std::unique_ptr<Scenario> convertNames(std::size_t pairs, Conversion conversion);

/// The host's Data API alone: one array made and dropped, a 1x1 double, a 1x8 double row and a
/// 1x16 char row.
std::unique_ptr<Scenario> hostArrayScalarDouble();
std::unique_ptr<Scenario> hostArrayRowDouble();
std::unique_ptr<Scenario> hostArrayCharRow();

}  // namespace kvxbench
