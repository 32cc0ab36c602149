// Text without the blanks at its two ends, as the readers of outside files and
// the command line take their values.
#pragma once

#include <algorithm>
#include <string_view>

namespace dorano {

inline std::string_view Trimmed(std::string_view text, std::string_view blanks = " \t") {
  // A loop of its own: find_first_not_of calls memchr for every byte it looks
  // at, which made trimming a large part of reading a vCard line.
  const auto blank = [blanks](char c) { return std::ranges::find(blanks, c) != blanks.end(); };
  std::size_t first = 0;
  while (first < text.size() && blank(text[first])) ++first;
  if (first == text.size()) return {};
  std::size_t last = text.size();
  while (blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace dorano
