// The form a Czech word takes after a count, for every count a message gives:
// "1 karta", "3 karty", "5 karet"; "načtena 1", "načteny 2", "načteno 7".
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace dorano {

// one after 1, few after 2 to 4, many after 0 and from 5 on. The counts from
// 21 on follow their whole value, not their last digit ("21 karet", "22
// karet"), as written figures are read.
template <std::integral Count>
constexpr std::string_view CzechPlural(Count count, std::string_view one, std::string_view few, std::string_view many) {
  if (count == 1) return one;
  if (count >= 2 && count <= 4) return few;
  return many;
}

// The count, a space and the form it takes: "3 karty".
template <std::integral Count>
std::string CzechCount(Count count, std::string_view one, std::string_view few, std::string_view many) {
  return std::to_string(count) + " " + std::string(CzechPlural(count, one, few, many));
}

}  // namespace dorano
