/*
 * Checks titled frames and the hint bar on row 25 by comparing screen cells with expected text and
 * colour digits. Each test draws through a Console over a scripted terminal, then reads the grid
 * back with RowText, RowForegrounds and RowBackgrounds, whose column ranges include both ends.
 * Window edges and cursor are checked too, because a frame leaves the console writing inside it,
 * while the hint bar must leave the full screen as the window.
 */
#include "toolkit/frames.h"

#include <gtest/gtest.h>

#include "support/expected_text.h"
#include "support/screen_dump.h"
#include "support/scripted_terminal.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;
using test::Repeat;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

// The console is built from the terminal, so the terminal must stay declared first.
class FramesTest : public testing::Test {
 protected:
  test::ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(FramesTest, TitledFrameLeavesItsClearedInside) {
  // Fills the 80 x 25 screen except its last cell, so blanks inside the frame prove clearing and
  // the x on either side proves nothing was drawn outside.
  console.PutText(std::string(2000 - 1, 'x'));
  console.SetBackColour(Colour::Blue);
  console.SetTextColour(Colour::White);
  DrawFrame(console, 18, 6, 78, 22, "Výpis položky"_cp);
  // The frame is 61 columns wide. Two corners and the 13-character title with its two blanks leave
  // 44 bars, 22 on each side, so the left blank falls in column 18 + 1 + 22 = 41.
  EXPECT_EQ(RowText(console.grid(), 6, 18, 78), "╔" + Repeat("═", 22) + " Výpis položky " + Repeat("═", 22) + "╗");
  EXPECT_EQ(RowText(console.grid(), 6, 41, 55), " Výpis položky ");
  EXPECT_EQ(RowText(console.grid(), 7, 17, 79), "x║                                                           ║x");
  EXPECT_EQ(RowText(console.grid(), 22, 18, 78), "╚" + Repeat("═", 59) + "╝");
  EXPECT_EQ(console.windowLeft(), 19);
  EXPECT_EQ(console.windowTop(), 7);
  EXPECT_EQ(console.windowRight(), 77);
  EXPECT_EQ(console.windowBottom(), 21);
  EXPECT_EQ(console.CursorX(), 1);
  EXPECT_EQ(console.CursorY(), 1);
  EXPECT_EQ(RowBackgrounds(console.grid(), 14, 17, 79), "0" + std::string(61, '1') + "0");
}

TEST_F(FramesTest, TitlePlacement) {
  struct Case {
    int x1, x2;
    std::string title;
    int blankColumn;  // 0: the title is not shown
  } cases[] = {
      {1, 48, std::string(26, 'T'), 11},
      {2, 79, "CHYBA!", 37},
      {10, 15, "ab", 11},  // w - L = 4: not shown
      {10, 16, "ab", 11},  // w - L = 5: the blank right of the corner
      {10, 30, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + " in " + std::to_string(c.x1) + "-" + std::to_string(c.x2));
    Console fresh{terminal};
    DrawFrame(fresh, c.x1, 2, c.x2, 5, c.title);
    const int w = c.x2 - c.x1 + 1;
    // This rule decides whether a title is expected; blankColumn is used only when it is.
    const bool shown = !c.title.empty() && w - static_cast<int>(c.title.size()) > 4;
    std::string expected = "╔" + Repeat("═", w - 2) + "╗";
    if (shown) {
      std::string top = "╔";
      int x = c.x1 + 1;
      for (; x < c.blankColumn; ++x) top += "═";
      top += " " + c.title + " ";
      x += static_cast<int>(c.title.size()) + 2;
      // An odd bar goes to the right: "ab" in 10-16 leaves one bar, so the title touches the left
      // corner and this loop fills column 15.
      for (; x < c.x2; ++x) top += "═";
      expected = top + "╗";
    }
    EXPECT_EQ(RowText(fresh.grid(), 2, c.x1, c.x2), expected);
  }
}

TEST_F(FramesTest, HintBarTogglesColoursAndNeverWritesColumn80) {
  console.SetTextColour(Colour::Yellow);
  console.SetBackColour(Colour::Green);
  const uint8_t before = console.currentAttr;
  ShowHintBar(console, " ESC¤ konec¤   Enter¤ dál"_cp);
  EXPECT_EQ(RowText(console.grid(), 25, 1, 24), " ESC konec   Enter dál  ");
  // The ¤ takes no column and switches between red and white, starting with red: 4 red cells, 6
  // white, 8 red, 4 white. The two cells after the text have the caller's yellow.
  EXPECT_EQ(RowForegrounds(console.grid(), 25, 1, 24), "4444FFFFFF44444444FFFFEE");
  EXPECT_EQ(RowBackgrounds(console.grid(), 25), std::string(80, '0'));
  EXPECT_EQ(console.currentAttr, before);
  EXPECT_EQ(console.windowLeft(), 1);
  EXPECT_EQ(console.windowBottom(), 25);
  EXPECT_EQ(console.CursorX(), 1);
  EXPECT_EQ(console.CursorY(), 1);

  // The length of 9 keeps the bytes after the zero, and splitting the literal stops the hex escape
  // from swallowing "ab". Two switches in a row cancel out, and bytes 0 and 255 take no column.
  ShowHintBar(console, std::string("\xCF"
                                   "ab\xCF\xCF"
                                   "c\x00\xFF"
                                   "d",
                                   9));
  EXPECT_EQ(RowText(console.grid(), 25, 1, 5), "abcd ");
  EXPECT_EQ(RowForegrounds(console.grid(), 25, 1, 4), "FFFF");

  ShowHintBar(console, std::string(79, 'a') + "bcd");
  EXPECT_EQ(RowText(console.grid(), 25), std::string(79, 'a') + " ");
  EXPECT_EQ(RowText(console.grid(), 24, 1, 3), "   ");  // nothing scrolled
}

}  // namespace
}  // namespace dorano
