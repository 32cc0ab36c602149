#include "platform/screen_painter.h"

#include <string_view>

#include "text/cp852.h"

namespace dorano {
namespace {

// The glyphs come from the terminal's glyph table, all in the Basic
// Multilingual Plane.
void AppendUtf8(std::string& out, char32_t glyph) {
  const Utf8Glyph utf8 = Utf8GlyphOf(glyph);
  out.append(utf8.bytes.data(), utf8.length);
}

bool IsDigitOrSemicolon(char c) { return (c >= '0' && c <= '9') || c == ';'; }

// Joins SGR sequences that follow one another (ESC[97m ESC[44m becomes
// ESC[97;44m): the terminal applies the parameters in the same order.
std::string JoinedSgr(std::string_view bytes) {
  std::string joined;
  bool endsInSgr = false;
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes.substr(at, 2) == "\x1b[") {
      std::size_t end = at + 2;
      while (end < bytes.size() && IsDigitOrSemicolon(bytes[end])) ++end;
      if (end < bytes.size() && bytes[end] == 'm') {
        const std::string_view parameters = bytes.substr(at + 2, end - at - 2);
        if (endsInSgr) {
          joined.pop_back();
          // No parameters at all mean 0, which must now be written.
          if (joined.back() == '[') joined += '0';
          joined += ';';
          joined += parameters.empty() ? std::string_view("0") : parameters;
          joined += 'm';
        } else {
          joined += bytes.substr(at, end + 1 - at);
        }
        endsInSgr = true;
        at = end + 1;
        continue;
      }
    }
    joined += bytes[at++];
    endsInSgr = false;
  }
  return joined;
}

}  // namespace

void ScreenPainter::StartFromBlank(int terminalColumns, int terminalRows) {
  shown_.fill(PaintedCell{});
  columns_ = terminalColumns;
  rows_ = terminalRows;
  cursor_ = Cursor{0, 0, false};
  pen_ = CellColours{};
  // Whatever ran meanwhile (a shell, another program) may have changed it.
  visibility_ = Visibility::kUnknown;
}

std::string ScreenPainter::Paint(const Cells& cells, std::optional<Place> cursor) {
  std::string out;
  // Hidden first, so that it does not travel across the screen being drawn.
  if (!cursor) out += HideCursor();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns;) {
      const std::size_t at = Index(row, column);
      if (cells[at] == shown_[at]) {
        ++column;
        continue;
      }
      int end = column + 1;
      if (cells[at].glyph == U' ') {
        const auto blankInSameColour = [&](int c) {
          const std::size_t i = Index(row, c);
          return cells[i] != shown_[i] && cells[i].glyph == U' ' &&
                 cells[i].colours.background == cells[at].colours.background;
        };
        while (end < kColumns && blankInSameColour(end)) ++end;
        if (Erase(out, cells, row, column, end)) {
          column = end;
          continue;
        }
      }
      for (; column < end; ++column) Write(out, cells, row, column);
    }
  }
  if (cursor) {
    MoveTo(out, cells, cursor->row, cursor->column, false);
    if (visibility_ != Visibility::kShown) {
      out += controls_.showCursor;
      visibility_ = Visibility::kShown;
    }
  }
  return out;
}

std::string ScreenPainter::HideCursor() {
  if (visibility_ == Visibility::kHidden) return {};
  visibility_ = Visibility::kHidden;
  return controls_.hideCursor;
}

std::string ScreenPainter::ResetColours() {
  std::string out = PenChange(pen_, CellColours{});
  pen_ = CellColours{};
  return out;
}

std::string ScreenPainter::Release() {
  std::string out = ResetColours();
  if (visibility_ != Visibility::kShown) out += controls_.showCursor;
  visibility_ = Visibility::kShown;
  return out;
}

bool ScreenPainter::CornerScrolls() const {
  return controls_.autoMargins && !controls_.lateWrap && columns_ == kColumns && rows_ == kRows;
}

std::string ScreenPainter::Move(const Cursor& from, int row, int column, bool writing) const {
  if (!from.wrapPending && from.row == row && from.column == column) return {};
  std::string best = FillIn(controls_.cursorAddress, row, column);
  if (row == 0 && column == 0 && !controls_.cursorHome.empty()) best = controls_.cursorHome;
  if (from.row < 0) return best;
  if (from.wrapPending) {
    if (writing && row == from.row + 1 && column == 0) return {};
    return best;
  }
  const auto consider = [&best](const std::string& move) {
    if (!move.empty() && move.size() < best.size()) best = move;
  };
  if (row == from.row) {
    const int by = column - from.column;
    if (column == 0) consider(controls_.carriageReturn);
    if (by == 1) consider(controls_.cursorRight);
    if (by == -1) consider(controls_.cursorLeft);
    if (by > 0) consider(FillIn(controls_.cursorRightBy, by));
    if (by < 0) consider(FillIn(controls_.cursorLeftBy, -by));
    consider(FillIn(controls_.columnAddress, column));
    return best;
  }
  const int by = row - from.row;
  if (column == from.column) {
    if (by == 1) consider(controls_.cursorDown);
    if (by == -1) consider(controls_.cursorUp);
    if (by > 0) consider(FillIn(controls_.cursorDownBy, by));
    if (by < 0) consider(FillIn(controls_.cursorUpBy, -by));
    consider(FillIn(controls_.rowAddress, row));
  }
  if (column == 0 && by > 0 && !controls_.carriageReturn.empty()) {
    const std::string down = by == 1 ? controls_.cursorDown : FillIn(controls_.cursorDownBy, by);
    if (!down.empty()) consider(controls_.carriageReturn + down);
  }
  return best;
}

void ScreenPainter::MoveTo(std::string& out, const Cells& cells, int row, int column, bool writing) {
  const std::string move = Move(cursor_, row, column, writing);
  if (!cursor_.wrapPending && cursor_.row == row && cursor_.column < column) {
    // Rewriting the unchanged cells up to the place may be shorter.
    std::string rewrite;
    CellColours pen = pen_;
    bool unchanged = true;
    for (int c = cursor_.column; c < column && unchanged && rewrite.size() < move.size(); ++c) {
      const PaintedCell& cell = cells[Index(row, c)];
      unchanged = cell == shown_[Index(row, c)];
      rewrite += PenChange(pen, cell.colours);
      pen = cell.colours;
      AppendUtf8(rewrite, cell.glyph);
    }
    if (unchanged && rewrite.size() < move.size()) {
      out += rewrite;
      pen_ = pen;
      cursor_ = Cursor{row, column, false};
      return;
    }
  }
  out += move;
  cursor_ = Cursor{row, column, false};
}

std::string ScreenPainter::PenChange(const CellColours& from, const CellColours& to) const {
  if (from == to) return {};
  std::string change;
  // Only the reset of every attribute turns bold off; whether it resets the
  // colours too differs between terminals.
  std::optional<int16_t> foreground = from.foreground, background = from.background;
  bool bold = from.bold;
  if (from.bold && !to.bold) {
    change += controls_.attributesOff;
    foreground = background = std::nullopt;
    bold = false;
  }
  // The terminal's own colours come back together, by op.
  if ((to.foreground < 0 && foreground != to.foreground) || (to.background < 0 && background != to.background)) {
    change += controls_.defaultColours.empty() ? controls_.attributesOff : controls_.defaultColours;
    foreground = background = -1;
    if (controls_.defaultColours.empty()) bold = false;
  }
  if (foreground != to.foreground) change += FillIn(controls_.foreground, to.foreground);
  if (background != to.background) change += FillIn(controls_.background, to.background);
  if (to.bold && !bold) change += controls_.bold;
  return JoinedSgr(change);
}

ScreenPainter::Cursor ScreenPainter::AfterWriting(int row, int column) const {
  if (column < kColumns - 1 || columns_ > kColumns) return Cursor{row, column + 1, false};
  if (!controls_.autoMargins) return Cursor{row, column, false};
  if (controls_.lateWrap) return Cursor{row, column, true};
  return Cursor{row + 1, 0, false};
}

void ScreenPainter::Write(std::string& out, const Cells& cells, int row, int column) {
  // There the glyph would scroll the whole screen up a row; the cell keeps
  // what it shows.
  if (CornerScrolls() && row == kRows - 1 && column == kColumns - 1) return;
  MoveTo(out, cells, row, column, true);
  const std::size_t at = Index(row, column);
  out += PenChange(pen_, cells[at].colours);
  pen_ = cells[at].colours;
  AppendUtf8(out, cells[at].glyph);
  shown_[at] = cells[at];
  cursor_ = AfterWriting(row, column);
}

bool ScreenPainter::Erase(std::string& out, const Cells& cells, int row, int from, int end) {
  const CellColours& first = cells[Index(row, from)].colours;
  const int16_t background = first.background;
  if (!controls_.erasesInColour && background >= 0) return false;
  // To the line's end only where that is the screen's end or the terminal's
  // own background, which the cells beyond the screen have.
  const bool toLineEnd = end == kColumns && (columns_ == kColumns || background < 0);
  const std::string erase = toLineEnd && !controls_.eraseToLineEnd.empty()
                                ? controls_.eraseToLineEnd
                                : FillIn(controls_.eraseCharacters, end - from);
  if (erase.empty()) return false;
  // Erased cells show only the background: the pen may keep its foreground,
  // or take the cells' own colours, whichever is shorter to set.
  CellColours erasing = pen_;
  erasing.background = background;
  std::string colours = PenChange(pen_, erasing);
  if (std::string own = PenChange(pen_, first); own.size() < colours.size()) {
    colours = std::move(own);
    erasing = first;
  }
  const bool onlyWay = CornerScrolls() && row == kRows - 1 && end == kColumns;
  if (!onlyWay) {
    // Writing goes on from a wrap where erasing has to move.
    std::size_t written = Move(cursor_, row, from, true).size();
    std::size_t erased = Move(cursor_, row, from, false).size() + colours.size() + erase.size();
    CellColours pen = pen_;
    for (int c = from; c < end; ++c) {
      written += PenChange(pen, cells[Index(row, c)].colours).size() + 1;
      pen = cells[Index(row, c)].colours;
    }
    // Erasing leaves the cursor where it was and the pen as it set it,
    // writing moves both on: the way to the next changed cell counts too.
    std::size_t next = Index(row, end - 1) + 1;
    while (next < cells.size() && cells[next] == shown_[next]) ++next;
    if (next < cells.size()) {
      const int nextRow = static_cast<int>(next / kColumns), nextColumn = static_cast<int>(next % kColumns);
      written += Move(AfterWriting(row, end - 1), nextRow, nextColumn, true).size() +
                 PenChange(pen, cells[next].colours).size();
      erased += Move(Cursor{row, from, false}, nextRow, nextColumn, true).size() +
                PenChange(erasing, cells[next].colours).size();
    }
    if (erased >= written) return false;
  }
  MoveTo(out, cells, row, from, false);
  out += colours;
  out += erase;
  pen_ = erasing;
  for (int c = from; c < end; ++c) shown_[Index(row, c)] = cells[Index(row, c)];
  return true;
}

}  // namespace dorano
