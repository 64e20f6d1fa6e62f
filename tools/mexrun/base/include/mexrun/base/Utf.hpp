#pragma once

// Conversions between the UTF-8 of scripts and terminals and the UTF-16 of host text.

#include <optional>
#include <string>
#include <string_view>

namespace mexrun {

/// Decodes UTF-8 into UTF-16; nullopt for malformed input.
std::optional<std::u16string> utf8ToUtf16(std::string_view text);

/// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

/// Appends the UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t cp);

/// Appends the UTF-16 encoding of one code point: one unit, or a surrogate pair past U+FFFF.
void appendUtf16(std::u16string& out, char32_t cp);

/// The number of code points in UTF-8 text (continuation bytes are not counted).
std::size_t codePointCount(std::string_view text);

}  // namespace mexrun
