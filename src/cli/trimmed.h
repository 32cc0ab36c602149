// Text without the blanks at its two ends, as the readers of outside files and
// the command line take their values.
#pragma once

#include <string_view>

namespace dorano {

inline std::string_view Trimmed(std::string_view text, std::string_view blanks = " \t") {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace dorano
