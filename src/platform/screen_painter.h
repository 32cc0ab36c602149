// The bytes that bring a terminal from what it shows to the next 80 x 25
// screen. Only the cells that differ from the last screen painted are sent;
// each run of them is reached by the shortest move the terminal offers (or by
// rewriting the unchanged cells in between), only the colours that change are
// set, in one SGR sequence where the terminal's sequences are ECMA-48 ones, and
// a run of blanks is erased where that is shorter. The painter owns no
// terminal: the caller writes what it returns.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/terminal.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_controls.h"

namespace dorano {

// A cell as the terminal shows it.
struct PaintedCell {
  char32_t glyph = U' ';
  CellColours colours;
  friend bool operator==(const PaintedCell&, const PaintedCell&) = default;
};

class ScreenPainter {
 public:
  static constexpr int kColumns = CellGrid::kColumns;
  static constexpr int kRows = CellGrid::kRows;
  using Cells = std::array<PaintedCell, std::size_t{kColumns} * kRows>;
  struct Place {
    int row, column;  // 0-based
  };
  // Where a cell's place is in Cells.
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column);
  }

  ScreenPainter() = default;
  explicit ScreenPainter(TerminalControls controls) : controls_(std::move(controls)) {}

  // The terminal, of terminalColumns x terminalRows (at least 80 x 25), has just been cleared
  // to blanks in its default colours, with the cursor in the top-left corner.
  void StartFromBlank(int terminalColumns, int terminalRows);
  // The bytes that make the terminal show the cells, and then the cursor at
  // the place, or no cursor.
  std::string Paint(const Cells& cells, std::optional<Place> cursor);
  // The bytes that hide the cursor.
  std::string HideCursor();
  // The bytes that give the terminal back its default colours.
  std::string ResetColours();
  // ... and its cursor, as a shell expects them.
  std::string Release();

 private:
  struct Cursor {
    int row = -1;  // -1: not known
    int column = 0;
    // Past the last column of an 80-column terminal that wraps only when the
    // next glyph comes: only writing on at the next row's start needs no move.
    bool wrapPending = false;
  };
  enum class Visibility { kUnknown, kShown, kHidden };

  bool CornerScrolls() const;
  // The shortest move the terminal has; writing: the next thing sent is a glyph.
  std::string Move(const Cursor& from, int row, int column, bool writing) const;
  void MoveTo(std::string& out, const Cells& cells, int row, int column, bool writing);
  std::string PenChange(const CellColours& from, const CellColours& to) const;
  Cursor AfterWriting(int row, int column) const;
  void Write(std::string& out, const Cells& cells, int row, int column);
  // Erases the blanks from..end of the row when that is shorter than writing
  // them (or the only way); false when they are to be written.
  bool Erase(std::string& out, const Cells& cells, int row, int from, int end);

  TerminalControls controls_;
  Cells shown_{};
  int columns_ = kColumns, rows_ = kRows;
  Cursor cursor_;
  // ncurses gives the terminal its own colours whenever it sets it up or
  // clears it.
  CellColours pen_;
  Visibility visibility_ = Visibility::kUnknown;
};

}  // namespace dorano
