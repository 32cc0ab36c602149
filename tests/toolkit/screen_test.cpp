/*
 * Checks the text screen cell by cell: windows, cursor, colours, wrapping, scrolling and control
 * bytes. SetWindow, at and RowText take screen positions, while MoveCursor, CursorX and CursorY
 * count from 1 inside the window. Within a test, writes continue from the cursor the previous one
 * left, so their order matters.
 */
#include "toolkit/screen.h"

#include <gtest/gtest.h>

#include "support/screen_dump.h"

namespace dorano {
namespace {

using test::RowText;

TEST(Screen, InvalidWindowKeepsThePreviousOneAndItsCursor) {
  // Right edge before left, bottom above top, a zero column or row, and edges just beyond column
  // 80 and row 25.
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{5, 1, 4, 3}, {1, 5, 3, 4}, {0, 1, 5, 5}, {1, 0, 5, 5}, {1, 1, 81, 5}, {1, 1, 5, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2);
    Screen screen;
    screen.SetWindow(2, 2, 4, 3);
    screen.MoveCursor(2, 2);
    screen.SetWindow(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(screen.CursorX(), 2);
    EXPECT_EQ(screen.CursorY(), 2);
    // The old window shows itself by what the clearing paints: its cells turn grey on blue (0x17),
    // and the ring of cells around it stays 0x07.
    screen.SetBackColour(Colour::Blue);
    screen.ClearWindow();
    for (int row = 1; row <= 4; ++row)
      for (int column = 1; column <= 5; ++column) {
        const bool inside = column >= 2 && column <= 4 && row >= 2 && row <= 3;
        EXPECT_EQ(screen.at(column, row).attr, inside ? 0x17 : 0x07) << column << "," << row;
      }
  }
}

TEST(Screen, MoveOutsideTheWindowLeavesTheCursorForTheNextWrite) {
  Screen screen;
  screen.SetWindow(10, 5, 14, 6);
  screen.MoveCursor(3, 2);
  // The window is 5 columns by 2 rows, so each of these is one step outside. The cursor stays at
  // (3, 2), which is screen column 10 + 3 - 1 = 12 and row 5 + 2 - 1 = 6.
  for (auto [x, y] : {std::pair{0, 1}, {6, 1}, {1, 3}, {1, 0}}) screen.MoveCursor(x, y);
  screen.PutChar('X');
  EXPECT_EQ(screen.at(12, 6).ch, 'X');
}

// Yellow is 14 and loses its high bit as a background: 14 & 7 = 6, the same as Brown. As a text
// colour it keeps all four bits, hence 0x6E.
TEST(Screen, BackgroundKeepsOnlyItsLowThreeBits) {
  Screen a, b;
  a.SetBackColour(Colour::Yellow);
  b.SetBackColour(Colour::Brown);
  EXPECT_EQ(a.currentAttr, b.currentAttr);
  a.SetTextColour(Colour::Yellow);
  EXPECT_EQ(a.currentAttr, 0x6E);
}

// The scroll happens as soon as f is written, not at the next character, so "def" moves up and the
// cursor waits at the start of an empty bottom row. Rows 1 and 4 lie outside the window and must
// stay blank.
TEST(Screen, WritingTheLastCellScrollsTheWindow) {
  Screen screen;
  screen.SetWindow(3, 2, 5, 3);
  screen.PutText("abcdef");  // fills both rows, the last byte scrolls
  EXPECT_EQ(RowText(screen.grid(), 2, 3, 5), "def");
  EXPECT_EQ(RowText(screen.grid(), 3, 3, 5), "   ");
  EXPECT_EQ(screen.CursorX(), 1);
  EXPECT_EQ(screen.CursorY(), 2);
  EXPECT_EQ(RowText(screen.grid(), 1, 1, 7), "       ");
  EXPECT_EQ(RowText(screen.grid(), 4, 1, 7), "       ");
}

TEST(Screen, WrapsAtTheRightEdge) {
  Screen screen;
  screen.SetWindow(3, 2, 5, 4);
  screen.PutText("abcd");
  EXPECT_EQ(RowText(screen.grid(), 2, 3, 5), "abc");
  EXPECT_EQ(RowText(screen.grid(), 3, 3, 5), "d  ");
  EXPECT_EQ(screen.CursorX(), 2);
}

// The width is a minimum: shorter text is padded on the left, as 9 characters in 16 get 7 blanks,
// and longer text is never cut.
TEST(Screen, PutTextAndPutNumberWidths) {
  struct Case {
    std::string text;
    int width;
    std::string shown;
  } cases[] = {
      {"abcdefghijklmnopqrst", 16, "abcdefghijklmnopqrst"},
      {"abcdefghi", 16, "       abcdefghi"},
      {"abc", 0, "abc"},
      {"abc", 3, "abc"},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.PutText(c.text, c.width);
    EXPECT_EQ(RowText(screen.grid(), 1, 1, static_cast<int>(c.shown.size())), c.shown) << c.text << "/" << c.width;
    EXPECT_EQ(screen.CursorX(), static_cast<int>(c.shown.size()) + 1);
  }
  Screen screen;
  screen.PutNumber(-42, 5);
  screen.PutNumber(10000);
  EXPECT_EQ(RowText(screen.grid(), 1, 1, 10), "  -4210000");
}

TEST(Screen, ControlBytesMoveInsteadOfShowing) {
  Screen screen;
  screen.SetWindow(2, 2, 10, 3);
  // A hex escape swallows every hex digit after it, so the letter following \x08 must not be one
  // of A to F.
  screen.PutText("ab\x08X");  // 8 moves left: X replaces b
  EXPECT_EQ(RowText(screen.grid(), 2, 2, 4), "aX ");
  screen.PutText("\rZ");  // 13 goes to column 1
  EXPECT_EQ(RowText(screen.grid(), 2, 2, 4), "ZX ");
  screen.PutText("\nQ");  // 10 goes one row down, same column
  EXPECT_EQ(RowText(screen.grid(), 3, 2, 4), " Q ");
  screen.PutText("\x07");
  EXPECT_EQ(screen.TakeBells(), 1);
  EXPECT_EQ(RowText(screen.grid(), 3, 2, 5), " Q  ");
  screen.PutText("\n");  // at the bottom row it scrolls
  EXPECT_EQ(RowText(screen.grid(), 2, 2, 4), " Q ");
  screen.MoveCursor(1, 1);
  screen.PutChar(8);  // never past the left edge
  EXPECT_EQ(screen.CursorX(), 1);
  // These low bytes are not control bytes here: they show as glyphs, overwriting the scrolled row
  // from its first column.
  screen.PutText("\x18\x19\x1e\x1f");
  EXPECT_EQ(RowText(screen.grid(), 2, 2, 5), "↑↓▲▼");
}

}  // namespace
}  // namespace dorano
