// Conversions between the character sets that outside files and mail headers
// arrive in and UTF-8, through the C library's iconv, and the check that tells
// UTF-8 from a legacy code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dorano {

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// text converted from the character set charset (any name iconv knows, e.g.
// "UTF-8", "WINDOWS-1250", "ISO-8859-2", "CP852") to UTF-8; nothing when iconv
// does not know charset or text holds a sequence invalid in it.
std::optional<std::string> ConvertToUtf8(std::string_view text, const std::string& charset);

// Whether iconv can convert from charset to UTF-8.
bool IsKnownCharset(const std::string& charset);

}  // namespace dorano
