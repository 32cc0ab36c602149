// The benchmarks' xterm model: the screens it rebuilds from a program's bytes
// are what the byte figures are measured against, so its cursor, colours,
// erases, scrolling, UTF-8 and line wrap must behave as xterm's do.
#include "support/terminal_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dorano::bench {
namespace {

constexpr int kRows = TerminalGrid::kRows;
constexpr int kColumns = TerminalGrid::kColumns;

TerminalGrid Fed(std::string_view bytes) {
  TerminalGrid grid;
  grid.Feed(bytes);
  return grid;
}

// Every row labelled in its first column: A on the top row, B below, ...
std::string RowLabels() {
  std::string bytes;
  for (int row = 0; row < kRows; ++row) {
    bytes += "\x1b[" + std::to_string(row + 1) + ";1H";
    bytes += static_cast<char>('A' + row);
  }
  // Home at the end, or the cursor would stay beside the Y of the bottom row and sequences that
  // act at the cursor would start there.
  return bytes + "\x1b[H";
}

// A blank first column becomes a dot, so a row that scrolling brings in shows up in the string at
// its place. The cast keeps one byte, which is enough for the letters that RowLabels writes.
std::string Labels(const TerminalGrid& grid) {
  std::string labels;
  for (int row = 0; row < kRows; ++row) {
    const char32_t glyph = grid.at(row, 0).glyph;
    labels += glyph == U' ' ? '.' : static_cast<char>(glyph);
  }
  return labels;
}

TEST(TerminalGrid, CursorMovesAsXtermMovesIt) {
  const std::string full(kColumns, 'x');
  // CUP counts from 1 and clamps: 5;10 gives 4,9 and 99;99 gives 24,79. Column 80 in the table is
  // not a cell but a wrap still pending. In the save and restore case the literals are split after
  // \x1b, because a hex escape takes as many hex digits as follow and would swallow the 7 and the
  // 8.
  struct Case {
    std::string bytes;
    int row, column;
  } cases[] = {
      {"", 0, 0},
      {"\x1b[5;10H", 4, 9},
      {"\x1b[5;10H\x1b[H", 0, 0},
      {"\x1b[5H", 4, 0},
      {"\x1b[99;99H", 24, 79},
      {"\x1b[5;10H\x1b[3C", 4, 12},
      {"\x1b[5;10H\x1b[C", 4, 10},
      {"\x1b[5;10H\x1b[99C", 4, 79},
      {"\x1b[5;10H\x1b[3D", 4, 6},
      {"\x1b[5;10H\x1b[99D", 4, 0},
      {"\x1b[5;10H\x1b[2A", 2, 9},
      {"\x1b[5;10H\x1b[99A", 0, 9},
      {"\x1b[5;10H\x1b[B", 5, 9},
      {"\x1b[5;10H\x1b[99B", 24, 9},
      {"\x1b[5;10H\x1b[20G", 4, 19},
      {"\x1b[5;10H\x1b[7d", 6, 9},
      {"\x1b[5;10H\r", 4, 0},
      {"\x1b[5;10H\n", 5, 9},  // no newline mode: the column stays
      {"\x1b[5;10H\b", 4, 8},
      {"\b", 0, 0},
      {"\x1b[5;10Hab", 4, 11},
      // After the last column the wrap waits for the next glyph; a move
      // starts from the last column.
      {full, 0, kColumns},
      {full + "\b", 0, 78},
      {full + "\x1b[D", 0, 78},
      {full + "\x1b[C", 0, 79},
      {full + "\r", 0, 0},
      {full + "\x1b[B", 1, 79},
      {"\x1b[3;4H\x1b"
       "7\x1b[H\x1b"
       "8",
       2, 3},
      {"\x1b[5;10H\x1b[2;5r", 0, 0},
  };
  for (const Case& c : cases) {
    const TerminalGrid grid = Fed(c.bytes);
    EXPECT_EQ(grid.cursorRow(), c.row) << testing::PrintToString(c.bytes);
    EXPECT_EQ(grid.cursorColumn(), c.column) << testing::PrintToString(c.bytes);
  }
}

TEST(TerminalGrid, TextWrapsAtTheLastColumnAndScrollsAtTheBottom) {
  const TerminalGrid wrapped = Fed(std::string(kColumns, 'a') + "b");
  EXPECT_EQ(wrapped.at(0, kColumns - 1).glyph, U'a');
  EXPECT_EQ(wrapped.at(1, 0).glyph, U'b');
  EXPECT_EQ(wrapped.cursorRow(), 1);
  EXPECT_EQ(wrapped.cursorColumn(), 1);

  // The bottom-right cell is written without a scroll; the next glyph scrolls.
  TerminalGrid corner = Fed("\x1b[1;1Ht\x1b[25;80Hx");
  EXPECT_EQ(corner.at(0, 0).glyph, U't');
  EXPECT_EQ(corner.at(kRows - 1, kColumns - 1).glyph, U'x');
  EXPECT_EQ(corner.cursorColumn(), kColumns);
  // The pending wrap happens first and, on the bottom row, scrolls: t leaves at the top, x moves
  // from row 24 to row 23, and y lands at the start of the new blank row.
  corner.Feed("y");
  EXPECT_EQ(corner.at(0, 0).glyph, U' ');
  EXPECT_EQ(corner.at(kRows - 2, kColumns - 1).glyph, U'x');
  EXPECT_EQ(corner.at(kRows - 1, 0).glyph, U'y');
  EXPECT_EQ(corner.at(kRows - 1, kColumns - 1).glyph, U' ');

  // A line feed on the bottom row scrolls too.
  const TerminalGrid fed = Fed(RowLabels() + "\x1b[25;1H\n");
  EXPECT_EQ(Labels(fed), "BCDEFGHIJKLMNOPQRSTUVWXY.");
}

TEST(TerminalGrid, Utf8GlyphsTakeOneCellEachHoweverTheBytesArrive) {
  const std::string text = "á░╔Ř€";
  const std::u32string glyphs = U"á░╔Ř€";
  // Thirteen bytes make five glyphs, so the cursor ends at column 3 + 5 = 8. Feeding single bytes
  // cuts both the escape sequence and the characters, which works only if the grid keeps its
  // unfinished input between calls to Feed.
  TerminalGrid whole, byByte;
  whole.Feed("\x1b[3;4H" + text);
  for (const char c : "\x1b[3;4H" + text) byByte.Feed(std::string_view(&c, 1));
  for (const TerminalGrid* grid : {&whole, &byByte}) {
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      EXPECT_EQ(grid->at(2, 3 + static_cast<int>(i)).glyph, glyphs[i]) << i;
    }
    EXPECT_EQ(grid->cursorColumn(), 3 + static_cast<int>(glyphs.size()));
  }
  // REP repeats the last glyph.
  const TerminalGrid repeated = Fed("░\x1b[3b");
  // The count 3 adds to the glyph already written, so columns 0 to 3 are filled and column 4 stays
  // blank.
  for (int column = 0; column < 4; ++column) EXPECT_EQ(repeated.at(0, column).glyph, U'░') << column;
  EXPECT_EQ(repeated.at(0, 4).glyph, U' ');
}

TEST(TerminalGrid, SgrSetsThePenThatCellsTake) {
  struct Case {
    std::string_view bytes;
    // Foreground, background, bold, with -1 for the terminal's default. Codes 30 to 37 give 0 to 7
    // and 90 to 97 give 8 to 15, so 97;44 is {15, 4}. A sequence changes what it names and keeps
    // the rest, apart from 0 or an empty one, which resets the pen.
    Pen pen;
  } cases[] = {
      {"", {-1, -1, false}},
      {"\x1b[97;44m", {15, 4, false}},
      {"\x1b[97m\x1b[44m", {15, 4, false}},
      {"\x1b[31;42m", {1, 2, false}},
      {"\x1b[1m", {-1, -1, true}},
      {"\x1b[1;37m\x1b[22m", {7, -1, false}},
      {"\x1b[31;42m\x1b[39m", {-1, 2, false}},
      {"\x1b[31;42m\x1b[49m", {1, -1, false}},
      {"\x1b[1;93;41m\x1b[m", {-1, -1, false}},
      {"\x1b[1;93;41m\x1b[0m", {-1, -1, false}},
      {"\x1b[44m\x1b[0;97m", {15, -1, false}},
      {"\x1b[38;5;123;48;5;17m", {123, 17, false}},
      {"\x1b[100;90m", {8, 8, false}},
      {"\x1b(B\x1b[m\x1b[35m", {5, -1, false}},
  };
  for (const Case& c : cases) {
    const TerminalGrid grid = Fed(std::string(c.bytes) + "A");
    EXPECT_EQ(grid.pen(), c.pen) << testing::PrintToString(c.bytes);
    EXPECT_EQ(grid.at(0, 0).pen, c.pen) << testing::PrintToString(c.bytes);
    EXPECT_EQ(grid.at(0, 0).glyph, U'A');
  }
}

TEST(TerminalGrid, ErasesBlankCellsInTheCurrentBackground) {
  using Erased = std::function<bool(int row, int column)>;
  struct Case {
    std::string_view bytes;
    // Tells which cells must be blank, in zero-based places: from 3;5, 4X covers columns 4 to 7 of
    // row 2. An erase running past the edge stops there, as 9X from column 77 does at 79.
    Erased erased;
  } cases[] = {
      {"\x1b[3;5H\x1b[4X", [](int r, int c) { return r == 2 && c >= 4 && c < 8; }},
      {"\x1b[3;5H\x1b[X", [](int r, int c) { return r == 2 && c == 4; }},
      {"\x1b[3;78H\x1b[9X", [](int r, int c) { return r == 2 && c >= 77; }},
      {"\x1b[3;5H\x1b[K", [](int r, int c) { return r == 2 && c >= 4; }},
      {"\x1b[3;5H\x1b[1K", [](int r, int c) { return r == 2 && c <= 4; }},
      {"\x1b[3;5H\x1b[2K", [](int r, int) { return r == 2; }},
      {"\x1b[3;5H\x1b[J", [](int r, int c) { return r > 2 || (r == 2 && c >= 4); }},
      {"\x1b[3;5H\x1b[1J", [](int r, int c) { return r < 2 || (r == 2 && c <= 4); }},
      {"\x1b[3;5H\x1b[2J", [](int, int) { return true; }},
  };
  // Every cell written first, in another background than the erase's.
  const std::string filled = "\x1b[H\x1b[31;42m" + std::string(std::size_t{kColumns} * kRows, 'x');
  for (const Case& c : cases) {
    // Cuts the case after its H into the move and the erase, so that the cursor can be noted
    // between them. A case must therefore begin with a move ending in H.
    const std::string_view move = c.bytes.substr(0, c.bytes.find('H') + 1);
    TerminalGrid grid = Fed(filled + "\x1b[97;44m" + std::string(move));
    const int movedRow = grid.cursorRow(), movedColumn = grid.cursorColumn();
    grid.Feed(c.bytes.substr(move.size()));
    const std::string shown = testing::PrintToString(c.bytes);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const GridCell& cell = grid.at(row, column);
        if (c.erased(row, column)) {
          ASSERT_EQ(cell.glyph, U' ') << shown << " at " << row << "," << column;
          // The pen is 15 on 4 at the erase, yet a blank takes the background alone and its
          // foreground falls back to the default.
          ASSERT_EQ(cell.pen, (Pen{-1, 4, false})) << shown << " at " << row << "," << column;
        } else {
          ASSERT_EQ(cell.glyph, U'x') << shown << " at " << row << "," << column;
          ASSERT_EQ(cell.pen, (Pen{1, 2, false})) << shown << " at " << row << "," << column;
        }
      }
    }
    // Erasing never moves the cursor.
    EXPECT_EQ(grid.cursorRow(), movedRow) << shown;
    EXPECT_EQ(grid.cursorColumn(), movedColumn) << shown;
  }
}

TEST(TerminalGrid, ScrollsWithinTheRegionAndByLines) {
  struct Case {
    std::string_view bytes;
    // Labels expected after the bytes, a dot for a blank row. With region 2;5 rows B to E move: a
    // line feed on row 5 drops B and gives ACDE.F, a reverse index on row 2 drops E and gives
    // A.BCDF. Rows outside the region must stay put.
    std::string_view labels;
  } cases[] = {
      {"\x1b[2;5r\x1b[5;1H\n", "ACDE.FGHIJKLMNOPQRSTUVWXY"},
      {"\x1b[2;5r\x1b[2;1H\x1bM", "A.BCDFGHIJKLMNOPQRSTUVWXY"},
      {"\x1b[2;5r\x1b[S", "ACDE.FGHIJKLMNOPQRSTUVWXY"},
      {"\x1b[2;5r\x1b[2T", "A..BCFGHIJKLMNOPQRSTUVWXY"},
      {"\x1b[3;1H\x1b[2L", "AB..CDEFGHIJKLMNOPQRSTUVW"},
      {"\x1b[3;1H\x1b[M", "ABDEFGHIJKLMNOPQRSTUVWXY."},
      {"\x1b[S", "BCDEFGHIJKLMNOPQRSTUVWXY."},
      {"\x1b[H\x1bM", ".ABCDEFGHIJKLMNOPQRSTUVWX"},
      // Inside the region a line feed on its bottom row scrolls it; below
      // the region the cursor only moves down.
      {"\x1b[2;5r\x1b[7;1H\n", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Labels(Fed(RowLabels() + std::string(c.bytes))), c.labels) << testing::PrintToString(c.bytes);
  }
}

TEST(TerminalGrid, RefusesWhatItDoesNotKnow) {
  // A count resting on a misread screen would be worthless.
  for (const std::string_view bytes : {"\x1b[6n", "\x1b[5m", "\x1bZ", "\x0e", "\xff", "\x1b[?1$p"}) {
    // 5m is a sequence of a known kind with an attribute the model lacks, so accepting the final
    // letter is not enough; it must throw too.
    EXPECT_THROW(Fed(bytes), std::runtime_error) << testing::PrintToString(bytes);
  }
}

TEST(TerminalGrid, BlanksLookAlikeWhateverTheirForeground) {
  const GridCell blueBlank{U' ', {-1, 4, false}};
  // A space shows no ink, so bold and foreground 11 against the default make no difference, while
  // another background does.
  EXPECT_TRUE(LookAlike(blueBlank, GridCell{U' ', {11, 4, true}}));
  EXPECT_FALSE(LookAlike(blueBlank, GridCell{U' ', {-1, 3, false}}));
  EXPECT_FALSE(LookAlike(blueBlank, GridCell{U'x', {-1, 4, false}}));
  // For a visible glyph the whole pen counts, a difference in bold alone included.
  EXPECT_FALSE(LookAlike(GridCell{U'x', {15, 4, false}}, GridCell{U'x', {11, 4, false}}));
  EXPECT_FALSE(LookAlike(GridCell{U'x', {15, 4, false}}, GridCell{U'x', {15, 4, true}}));
  EXPECT_TRUE(LookAlike(GridCell{U'x', {15, 4, false}}, GridCell{U'x', {15, 4, false}}));
}

}  // namespace
}  // namespace dorano::bench
