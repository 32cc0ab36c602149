// The PRODID every vCard of the program's export carries, by which an import
// knows the program's own cards.
#pragma once

#include <string_view>

namespace dorano {

inline constexpr std::string_view kOwnProductPrefix = "-//Dorano//";
inline constexpr std::string_view kOwnProductLine = "PRODID:-//Dorano//Dorano//CS\r\n";
static_assert(kOwnProductLine.substr(std::string_view("PRODID:").size()).starts_with(kOwnProductPrefix));

}  // namespace dorano
