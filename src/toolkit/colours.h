// The sixteen colours of the PC text screen, by their DOS names and numbers.
// A foreground takes any of them; a background takes only the first eight, so
// a bright one given as a background shows as its dark half (Yellow as Brown).
#pragma once

#include <cstdint>

namespace dorano {

enum class Colour : uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

}  // namespace dorano
