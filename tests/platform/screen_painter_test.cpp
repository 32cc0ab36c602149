// The bytes the painter sends for small changes, on the terminal types whose
// habits differ: colours joined into one SGR and only those that change, the
// wrap at the margin used as a free move, erases only where the terminal
// erases in colour, bold turned off by a reset, the corner that would scroll
// a terminal without the late wrap, and a terminal wider than the screen.
#include "platform/screen_painter.h"

#include <gtest/gtest.h>

#include <string>

#include "support/named_terminal.h"

namespace dorano {
namespace {

struct Rig {
  explicit Rig(const char* term, int columns = 80, int rows = 25) : painter(test::ControlsOfTerminal(term)) {
    painter.StartFromBlank(columns, rows);
  }
  std::string Paint(std::optional<ScreenPainter::Place> cursor = std::nullopt) { return painter.Paint(cells, cursor); }
  void Put(int row, int column, char32_t glyph, CellColours colours = {}) {
    cells[ScreenPainter::Index(row, column)] = PaintedCell{glyph, colours};
  }

  ScreenPainter painter;
  ScreenPainter::Cells cells{};
};

const CellColours kWhiteOnBlue{15, 4, false};

TEST(ScreenPainter, SendsOnlyWhatChangedWithTheColoursJoined) {
  Rig rig("xterm-256color");
  EXPECT_EQ(rig.Paint(), "\x1b[?25l");  // the cursor hidden once
  EXPECT_EQ(rig.Paint(), "");
  rig.Put(0, 0, U'x', kWhiteOnBlue);
  rig.Put(0, 1, U'y', {15, 3, false});
  rig.Put(0, 2, U'z');
  EXPECT_EQ(rig.Paint(), "\x1b[97;44mx\x1b[43my\x1b[39;49mz");
  EXPECT_EQ(rig.Paint(), "");
  // One changed cell beyond an unchanged one: rewriting it is shorter than a move.
  rig.Put(0, 4, U'w');
  EXPECT_EQ(rig.Paint(), " w");
}

TEST(ScreenPainter, WrapsAtTheMarginInsteadOfMoving) {
  Rig rig("xterm-256color");
  rig.Put(0, 79, U'a');
  rig.Put(1, 0, U'░');
  EXPECT_EQ(rig.Paint(), "\x1b[?25l\x1b[79Ca░");
  // On a wider terminal the margin is no wrap: the next row is reached by CR LF.
  Rig wide("xterm-256color", 100, 30);
  wide.cells = rig.cells;
  EXPECT_EQ(wide.Paint(), "\x1b[?25l\x1b[79Ca\r\n░");
}

TEST(ScreenPainter, ErasesBlanksOnlyWhereTheTerminalErasesInColour) {
  Rig xterm("xterm-256color"), tmux("tmux-256color");
  for (Rig* rig : {&xterm, &tmux}) {
    for (int column = 0; column < 80; ++column) rig->Put(0, column, U' ', kWhiteOnBlue);
  }
  EXPECT_EQ(xterm.Paint(), "\x1b[?25l\x1b[44m\x1b[K");
  EXPECT_EQ(tmux.Paint(), "\x1b[?25l\x1b[97;44m" + std::string(80, ' '));
  // A short run is written rather than erased and stepped over; the line
  // feed keeps the column.
  xterm.Put(1, 0, U' ', {15, 2, false});
  xterm.Put(1, 1, U'x', {15, 2, false});
  EXPECT_EQ(xterm.Paint(), "\n\x1b[97;42m x");
  // Written, the blanks take the colour the next glyph needs as well.
  xterm.Put(2, 0, U'k', {11, 0, false});
  for (int column = 1; column < 5; ++column) xterm.Put(2, column, U' ', {15, 0, false});
  xterm.Put(2, 5, U'░', {15, 0, false});
  EXPECT_EQ(xterm.Paint(), "\r\n\x1b[93;40mk\x1b[97m    ░");
}

TEST(ScreenPainter, TurnsBoldOffByAResetOnAnEightColourTerminal) {
  Rig rig("xterm");
  rig.Put(0, 0, U'x', {7, 4, true});
  rig.Put(0, 1, U'y', {7, 4, false});
  EXPECT_EQ(rig.Paint(), "\x1b[?25l\x1b[37;44;1mx\x1b(B\x1b[0;37;44my");
}

TEST(ScreenPainter, ShowsTheCursorWhereAskedAndGivesTheTerminalBack) {
  Rig rig("xterm-256color");
  rig.Put(0, 0, U'x', kWhiteOnBlue);
  EXPECT_EQ(rig.Paint(ScreenPainter::Place{2, 5}), "\x1b[97;44mx\x1b[3;6H\x1b[?12l\x1b[?25h");
  EXPECT_EQ(rig.Paint(ScreenPainter::Place{2, 5}), "");
  EXPECT_EQ(rig.Paint(ScreenPainter::Place{2, 7}), "\x1b[2C");
  EXPECT_EQ(rig.Paint(), "\x1b[?25l");
  EXPECT_EQ(rig.painter.Release(), "\x1b[39;49m\x1b[?12l\x1b[?25h");
  EXPECT_EQ(rig.painter.Release(), "");
}

TEST(ScreenPainter, LeavesTheCornerThatWouldScrollTheScreen) {
  // ansi wraps at once after the last column: a glyph in the bottom-right
  // cell would scroll every row up.
  Rig rig("ansi");
  rig.Put(24, 78, U'y');
  rig.Put(24, 79, U'z');
  EXPECT_EQ(rig.Paint(), "\x1b[25;79Hy");
  EXPECT_EQ(rig.Paint(), "");
  // xterm waits for the next glyph, so the corner is written.
  Rig xterm("xterm-256color");
  xterm.cells = rig.cells;
  EXPECT_EQ(xterm.Paint(), "\x1b[?25l\x1b[25;79Hyz");
}

}  // namespace
}  // namespace dorano
