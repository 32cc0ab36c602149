// Letter case of the ASCII words that vCard and file-name extensions are made
// of (BEGIN, QUOTED-PRINTABLE, .VCF). Only A-Z and a-z change: a byte of a
// Czech letter is never taken for a letter of another case, whatever the
// locale, and nothing is allocated to compare.
#pragma once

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
  if (a.size() != b.size()) return false;
  // Bytes that are equal as they stand, as most are, need no case folding.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace dorano
