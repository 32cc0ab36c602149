/*
 * Turns console output into changes of a cell grid: text and numbers go through PutChar, which
 * acts on control bytes, writes other bytes in the current attribute, and wraps and scrolls inside
 * the window. The cursor is kept in absolute coordinates, and SyncCursor copies it to the grid
 * after a move; without that the grid would hold a stale position.
 */
#include "toolkit/screen.h"

#include <string>

namespace dorano {

void Screen::SetWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || x1 > x2 || x2 > kColumns || y1 < 1 || y1 > y2 || y2 > kRows) return;
  windowLeft_ = x1;
  windowTop_ = y1;
  windowRight_ = x2;
  windowBottom_ = y2;
  cursorColumn_ = x1;
  cursorRow_ = y1;
  SyncCursor();
}

void Screen::ClearWindow() {
  for (int row = windowTop_; row <= windowBottom_; ++row)
    for (int column = windowLeft_; column <= windowRight_; ++column) grid_.at(column, row) = {' ', currentAttr};
  cursorColumn_ = windowLeft_;
  cursorRow_ = windowTop_;
  SyncCursor();
}

void Screen::MoveCursor(int x, int y) {
  const int column = windowLeft_ + x - 1;
  const int row = windowTop_ + y - 1;
  if (x < 1 || y < 1 || column > windowRight_ || row > windowBottom_) return;
  cursorColumn_ = column;
  cursorRow_ = row;
  SyncCursor();
}

void Screen::SetTextColour(Colour colour) {
  currentAttr = static_cast<uint8_t>((currentAttr & 0xF0) | (static_cast<uint8_t>(colour) & 0x0F));
}

// The mask 0x8F keeps the text colour and bit 7 and clears bits 4 to 6. A colour value of 9 is cut
// to 1 and sets 0x10.
void Screen::SetBackColour(Colour colour) {
  currentAttr = static_cast<uint8_t>((currentAttr & 0x8F) | ((static_cast<uint8_t>(colour) & 0x07) << 4));
}

void Screen::PutChar(uint8_t ch) {
  switch (ch) {
    case 7: ++bells_; return;
    case 8:
      if (cursorColumn_ > windowLeft_) --cursorColumn_;
      SyncCursor();
      return;
    case 10: LineFeed(); return;
    case 13:
      cursorColumn_ = windowLeft_;
      SyncCursor();
      return;
    default: break;
  }
  grid_.at(cursorColumn_, cursorRow_) = {ch, currentAttr};
  // The wrap happens at once, so filling the bottom-right cell already scrolls the window up a
  // row.
  if (++cursorColumn_ > windowRight_) {
    cursorColumn_ = windowLeft_;
    LineFeed();
  }
  SyncCursor();
}

void Screen::PutText(std::string_view text, int width) {
  for (int i = static_cast<int>(text.size()); i < width; ++i) PutChar(' ');
  for (const char c : text) PutChar(static_cast<uint8_t>(c));
}

void Screen::PutNumber(int32_t n, int width) { PutText(std::to_string(n), width); }

void Screen::NewLine() {
  PutChar(13);
  PutChar(10);
}

int Screen::TakeBells() {
  const int bells = bells_;
  bells_ = 0;
  return bells;
}

void Screen::LineFeed() {
  if (cursorRow_ < windowBottom_) {
    ++cursorRow_;
  } else {
    ScrollWindowUp();
  }
  SyncCursor();
}

void Screen::ScrollWindowUp() {
  // Copying from the top down reads each row before it is overwritten.
  for (int row = windowTop_; row < windowBottom_; ++row)
    for (int column = windowLeft_; column <= windowRight_; ++column) grid_.at(column, row) = grid_.at(column, row + 1);
  for (int column = windowLeft_; column <= windowRight_; ++column) grid_.at(column, windowBottom_) = {' ', currentAttr};
}

void Screen::SyncCursor() {
  grid_.cursorColumn = cursorColumn_;
  grid_.cursorRow = cursorRow_;
}

}  // namespace dorano
