// Letter case of the ASCII words that vCard and file-name extensions are made
// of (BEGIN, QUOTED-PRINTABLE, .VCF). Only A-Z and a-z change: a byte of a
// Czech letter is never taken for a letter of another case, whatever the
// locale, and nothing is allocated to compare.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace dorano {

constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace dorano
