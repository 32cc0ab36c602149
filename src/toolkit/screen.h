// The pure screen model: 80 x 25 cells of a CP852 byte and an attribute, the
// current window, the cursor and the two colour bytes. Every console operation
// of the program changes only this model; the terminal is a copy of it, shown
// whenever the program waits. Positions taken and given here are 1-based and,
// except for SetWindow, relative to the current window.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/terminal.h"
#include "toolkit/colours.h"

namespace dorano {

class Screen {
 public:
  static constexpr int kColumns = CellGrid::kColumns;
  static constexpr int kRows = CellGrid::kRows;

  // Makes the absolute rectangle the window and puts the cursor at its
  // top-left cell; an invalid rectangle changes nothing.
  void SetWindow(int x1, int y1, int x2, int y2);
  void ClearWindow();
  void MoveCursor(int x, int y);
  int CursorX() const { return cursorColumn_ - windowLeft_ + 1; }
  int CursorY() const { return cursorRow_ - windowTop_ + 1; }
  void SetTextColour(Colour colour);
  // Only the eight dark colours make a background: a bright one shows as its
  // dark half.
  void SetBackColour(Colour colour);
  void PutChar(uint8_t ch);
  // Right-justified in width when width exceeds the text; never cut.
  void PutText(std::string_view text, int width = 0);
  void PutNumber(int32_t n, int width = 0);
  void NewLine();

  uint8_t currentAttr = 0x07;
  uint8_t savedAttr = 0x07;

  const CellGrid& grid() const { return grid_; }
  const Cell& at(int column, int row) const { return grid_.at(column, row); }
  void SetCursorVisible(bool visible) { grid_.cursorVisible = visible; }
  bool cursorVisible() const { return grid_.cursorVisible; }
  // Bells written since the last call; the terminal sounds them.
  int TakeBells();

  int windowLeft() const { return windowLeft_; }
  int windowTop() const { return windowTop_; }
  int windowRight() const { return windowRight_; }
  int windowBottom() const { return windowBottom_; }

 private:
  void LineFeed();
  void ScrollWindowUp();
  void SyncCursor();

  CellGrid grid_;
  int windowLeft_ = 1, windowTop_ = 1, windowRight_ = kColumns, windowBottom_ = kRows;
  int cursorColumn_ = 1, cursorRow_ = 1;  // absolute
  int bells_ = 0;
};

}  // namespace dorano
