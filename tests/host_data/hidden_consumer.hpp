#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "MatlabDataArray.hpp"

// Functions of a module compiled with hidden visibility, as MEX files are.
#define HIDDEN_CONSUMER_API __attribute__((visibility("default")))

namespace hidden_consumer {

// Element index of an int32 array, read through a typed view.
HIDDEN_CONSUMER_API std::int32_t readInt32(const matlab::data::Array& array, std::size_t index);

// Element index of a string array as ASCII text.
HIDDEN_CONSUMER_API std::string readAscii(const matlab::data::Array& array, std::size_t index);

// Reads element index of an int32 array and names the handler that caught
// the failure, followed by its text: "index: ...", "empty: ...",
// "type: ...", "matlab: ...", "std: ...", or "none" when nothing was thrown.
HIDDEN_CONSUMER_API std::string classifyInt32Read(const matlab::data::Array& array, std::size_t index);

// A 1x3 cell made in this module: int32 7, the string "text", double 2.5.
HIDDEN_CONSUMER_API matlab::data::Array makeResults();

// Throws a TypeMismatchException made in this module.
[[noreturn]] HIDDEN_CONSUMER_API void throwTypeMismatch();

}  // namespace hidden_consumer
