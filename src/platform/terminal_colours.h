// The PC text palette on a terminal: which terminal colour shows each DOS
// colour number of an attribute byte. The two numberings differ (DOS 1 is
// blue, terminal colour 1 is red), so every colour goes through one table.
#pragma once

#include <array>
#include <cstdint>

namespace dorano {

// Terminal colour numbers (ANSI order) of the eight DOS base colours.
inline constexpr std::array<int16_t, 8> kTerminalColourOfDos = {
    0,  // 0 black   -> black
    4,  // 1 blue    -> blue
    2,  // 2 green   -> green
    6,  // 3 cyan    -> cyan
    1,  // 4 red     -> red
    5,  // 5 magenta -> magenta
    3,  // 6 brown   -> yellow (dark yellow is brown)
    7,  // 7 grey    -> white (non-bright white is light grey)
};

// How a cell is coloured on the terminal. -1 is the terminal's own default.
struct CellColours {
  int16_t foreground = -1;
  int16_t background = -1;
  bool bold = false;
  friend bool operator==(const CellColours&, const CellColours&) = default;
};

class TerminalPalette {
 public:
  // colourCount is the terminal's number of colours (0 when it has none).
  explicit TerminalPalette(int colourCount) : colourCount_(colourCount) {}

  // The colours of an attribute byte (foreground bits 0-3, background bits
  // 4-6, blink ignored). Light grey on black, the attribute the screen starts
  // with, is the terminal's default pair, so the user's own colours show
  // before the program paints and after it restores them.
  CellColours ColoursOf(uint8_t attr) const;

 private:
  int colourCount_;
};

}  // namespace dorano
