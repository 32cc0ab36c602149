// The terminal as the program sees it: a place to show an 80 x 25 grid of
// CP852 cells, a keyboard that delivers DOS key bytes, and a millisecond clock.
// The real one is CursesTerminal; tests use a scripted one with a virtual clock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace dorano {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// What the terminal shows: every cell, the cursor (absolute, 1-based) and
// whether the cursor is visible.
struct CellGrid {
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  std::array<Cell, static_cast<std::size_t>(kColumns) * kRows> cells{};
  int cursorColumn = 1;
  int cursorRow = 1;
  bool cursorVisible = true;

  Cell& at(int column, int row) { return cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)]; }
  const Cell& at(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  }
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the grid; called whenever the program is about to wait.
  virtual void Present(const CellGrid& grid) = 0;
  // True when a key byte is ready to be read.
  virtual bool KeyWaiting() = 0;
  // Waits for and returns the next key byte: a character byte, or 0 followed
  // by the scan code on the next call.
  virtual uint8_t ReadRawKey() = 0;
  virtual void DelayMs(uint16_t ms) = 0;
  virtual void Bell() = 0;
};

}  // namespace dorano
