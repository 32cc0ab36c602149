// The program's screen painter read back by the benchmarks' xterm model: after
// every screen of a long run of random changes (boxes of text and of blanks in
// every colour, the margin and the corner, the cursor shown and hidden), the
// terminal shows every cell as the screen has it, and the cursor where it
// belongs. On a terminal with sixteen colours and on one with eight and bold.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "platform/screen_painter.h"
#include "platform/terminal_colours.h"
#include "support/named_terminal.h"
#include "support/terminal_grid.h"

namespace dorano {
namespace {

using bench::GridCell;
using bench::Pen;
using bench::TerminalGrid;

constexpr int kRows = ScreenPainter::kRows;
constexpr int kColumns = ScreenPainter::kColumns;

class Changes {
 public:
  explicit Changes(int colourCount) : palette_(colourCount) {}

  // Fills a random box with one glyph, or a random text, in one attribute.
  void Change(ScreenPainter::Cells& cells) {
    static constexpr char32_t kGlyphs[] = {U' ', U' ', U' ', U'a', U'Z', U'░', U'á', U'╔', U'═', U'▼'};
    const int top = Pick(kRows), left = Pick(kColumns);
    const int bottom = std::min(kRows, top + 1 + Pick(Pick(2) == 0 ? 2 : kRows));
    const int right = std::min(kColumns, left + 1 + Pick(Pick(2) == 0 ? 4 : kColumns));
    const CellColours colours = palette_.ColoursOf(static_cast<uint8_t>(Pick(256)));
    const bool text = Pick(3) == 0;
    const char32_t glyph = kGlyphs[Pick(std::size(kGlyphs))];
    for (int row = top; row < bottom; ++row) {
      for (int column = left; column < right; ++column) {
        cells[ScreenPainter::Index(row, column)] =
            PaintedCell{text ? kGlyphs[Pick(std::size(kGlyphs))] : glyph, colours};
      }
    }
  }
  std::optional<ScreenPainter::Place> Cursor() {
    if (Pick(2) == 0) return std::nullopt;
    return ScreenPainter::Place{Pick(kRows), Pick(kColumns)};
  }

 private:
  int Pick(std::size_t count) { return static_cast<int>(random_() % count); }

  TerminalPalette palette_;
  std::mt19937 random_{7};
};

void ExpectShown(const TerminalGrid& grid, const ScreenPainter::Cells& cells, int step) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const PaintedCell& cell = cells[ScreenPainter::Index(row, column)];
      const GridCell wanted{cell.glyph, Pen{cell.colours.foreground, cell.colours.background, cell.colours.bold}};
      const GridCell& shown = grid.at(row, column);
      ASSERT_TRUE(LookAlike(shown, wanted))
          << "step " << step << ", row " << row << ", column " << column << ": shows U+" << std::hex
          << static_cast<uint32_t>(shown.glyph) << " in " << std::dec << shown.pen.foreground << "/"
          << shown.pen.background << (shown.pen.bold ? " bold" : "") << ", wanted U+" << std::hex
          << static_cast<uint32_t>(cell.glyph) << " in " << std::dec << cell.colours.foreground << "/"
          << cell.colours.background << (cell.colours.bold ? " bold" : "");
    }
  }
}

void RunChanges(const char* term, int colourCount) {
  ScreenPainter painter(test::ControlsOfTerminal(term));
  painter.StartFromBlank(kColumns, kRows);
  TerminalGrid grid;
  ScreenPainter::Cells cells{};
  Changes changes(colourCount);
  for (int step = 0; step < 400; ++step) {
    for (int i = step % 5; i >= 0; --i) changes.Change(cells);
    const std::optional<ScreenPainter::Place> cursor = changes.Cursor();
    grid.Feed(painter.Paint(cells, cursor));
    ASSERT_NO_FATAL_FAILURE(ExpectShown(grid, cells, step));
    if (cursor) {
      ASSERT_EQ(grid.cursorRow(), cursor->row) << "step " << step;
      ASSERT_EQ(grid.cursorColumn(), cursor->column) << "step " << step;
    }
  }
  // Given back: the terminal's own colours.
  grid.Feed(painter.Release());
  EXPECT_EQ(grid.pen(), Pen{});
}

TEST(ScreenPainterRoundTrip, SixteenColours) { RunChanges("xterm-256color", 256); }

TEST(ScreenPainterRoundTrip, EightColoursAndBold) { RunChanges("xterm", 8); }

}  // namespace
}  // namespace dorano
