#pragma once

// The messages a call ends with that no single deliverable owns: those of the frame's conversions,
// of the host's element access and of the output list.

namespace kvxtest::messages {

/// A missing string where a text is read.
constexpr const char* kMissingString = "Missing string";
/// A code unit above 0x7F in a text read, or a byte from 0x80 up in a text stored.
constexpr const char* kNonAscii = "Input data can only contain ASCII characters";
/// Element 0 of an empty array.
constexpr const char* kEmptyArray = "Can't index into an empty array";
/// An element past the end of a non-empty array.
constexpr const char* kBadIndex = "Array index is invalid";
/// A result stored into a slot the host did not provide.
constexpr const char* kNoSlot = "ArgumentList index out of range.";
/// A negative count used as a buffer size.
constexpr const char* kNegativeCount = "std::bad_array_new_length";

}  // namespace kvxtest::messages
