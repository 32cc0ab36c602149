// What an 80 x 25 xterm shows after a stream of bytes: the glyph and colours
// of every cell, the cursor and the current colours. It knows the sequences
// that ncursesw sends for TERM=xterm-256color and throws on any other, so
// that a byte count never rests on a misread screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorano::bench {

struct Pen {
  // Colour numbers 0-255, -1 the terminal's default.
  int16_t foreground = -1;
  int16_t background = -1;
  bool bold = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct GridCell {
  char32_t glyph = U' ';
  Pen pen;
};

// Whether two cells look the same: a blank shows only its background.
bool LookAlike(const GridCell& a, const GridCell& b);

class TerminalGrid {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  // Blank cells in the given background.
  explicit TerminalGrid(int16_t background = -1);

  void Feed(std::string_view input);

  const GridCell& at(int row, int column) const { return cells_[Index(row, column)]; }
  const Pen& pen() const { return pen_; }
  // 0-based; column kColumns while a wrap is pending after the last column.
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }

 private:
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column);
  }
  GridCell& cell(int row, int column) { return cells_[Index(row, column)]; }
  void Put(char32_t glyph);
  void LineFeed();
  void ScrollUp(int top, int bottom, int lines);
  void ScrollDown(int top, int bottom, int lines);
  void EraseCells(int row, int from, int to);
  void Escape(std::string_view sequence);
  void ControlSequence(std::string_view parameters, char final);
  void SelectGraphicRendition(std::string_view parameters);

  std::array<GridCell, std::size_t{kColumns} * kRows> cells_;
  Pen pen_;
  int row_ = 0, column_ = 0;
  int savedRow_ = 0, savedColumn_ = 0;
  int top_ = 0, bottom_ = kRows - 1;
  char32_t lastGlyph_ = U' ';
  // Bytes of a sequence or a UTF-8 character cut by the end of a Feed.
  std::string pending_;
};

}  // namespace dorano::bench
