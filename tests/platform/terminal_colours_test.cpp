#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

namespace dorano {
namespace {

TEST(TerminalPalette, DosColoursOnAnsiNumbers) {
  struct Case {
    uint8_t attr;
    CellColours on16;
    CellColours on8;
  } cases[] = {
      {0x1F, {15, 4, false}, {7, 4, true}},      // white on blue, the base colours
      {0x4E, {11, 1, false}, {3, 1, true}},      // yellow on red, questions
      {0x2E, {11, 2, false}, {3, 2, true}},      // yellow on green, input fields
      {0x04, {1, 0, false}, {1, 0, false}},      // red on black, hint bar keys
      {0x6F, {15, 3, false}, {7, 3, true}},      // white on brown, highlights
      {0x5F, {15, 5, false}, {7, 5, true}},      // white on magenta, working box
      {0x13, {6, 4, false}, {6, 4, false}},      // cyan on blue, captions
      {0x1A, {10, 4, false}, {2, 4, true}},      // light green on blue
      {0x17, {7, 4, false}, {7, 4, false}},      // light grey on blue
      {0x08, {8, 0, false}, {0, 0, true}},       // dark grey on black
      {0x70, {0, 7, false}, {0, 7, false}},      // black on light grey
      {0x0F, {15, 0, false}, {7, 0, true}},      // white on black is not the default
      {0x07, {-1, -1, false}, {-1, -1, false}},  // the start-up attribute
      {0x87, {-1, -1, false}, {-1, -1, false}},  // blink is never shown
      {0x9F, {15, 4, false}, {7, 4, true}},
  };
  const TerminalPalette sixteen(256), eight(8);
  for (const Case& c : cases) {
    EXPECT_EQ(sixteen.ColoursOf(c.attr), c.on16) << "attr " << std::hex << int{c.attr};
    EXPECT_EQ(eight.ColoursOf(c.attr), c.on8) << "attr " << std::hex << int{c.attr};
  }
}

TEST(TerminalPalette, WithoutColoursOnlyBrightnessShows) {
  const TerminalPalette none(0);
  EXPECT_EQ(none.ColoursOf(0x1F), (CellColours{-1, -1, true}));
  EXPECT_EQ(none.ColoursOf(0x14), (CellColours{-1, -1, false}));
}

}  // namespace
}  // namespace dorano
