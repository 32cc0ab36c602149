/*
 * Splits an attribute byte into two colour numbers and a brightness, which becomes a higher colour
 * number or bold depending on how many colours the terminal has.
 */
#include "platform/terminal_colours.h"

namespace dorano {

CellColours TerminalPalette::ColoursOf(uint8_t attr) const {
  constexpr uint8_t kStartAttribute = 0x07;
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  const bool bright = foreground >= 8;
  if (colourCount_ < 8 || (attr & 0x7F) == kStartAttribute) return {-1, -1, bright};
  CellColours colours;
  colours.background = kTerminalColourOfDos[static_cast<std::size_t>(background)];
  colours.foreground = kTerminalColourOfDos[static_cast<std::size_t>(foreground & 0x07)];
  // 0x1E is foreground 14 on background 1: 11 on 4 with 16 colours, bold 3 on 4 with 8.
  if (bright && colourCount_ >= 16) {
    colours.foreground = static_cast<int16_t>(colours.foreground + 8);
  } else {
    colours.bold = bright;
  }
  return colours;
}

}  // namespace dorano
