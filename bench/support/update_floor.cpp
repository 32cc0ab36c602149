/*
 * Counts, without producing them, the bytes that would turn one grid into another. Encode walks
 * the target row by row, skips cells that already look right, and lets an Encoder carry cursor and
 * pen from one run to the next, so the price of a cell depends on what was written before it.
 * MoveBytes prices cursor moves and SgrChangeBytes colour changes, both from a state before and a
 * state after. UpdateFloorBytes starts from a grid's own cursor and pen, FreshScreenFloorBytes
 * from a newly cleared screen.
 */
#include "support/update_floor.h"

#include <algorithm>
#include <map>
#include <string>

namespace dorano::bench {
namespace {

constexpr int kColumns = TerminalGrid::kColumns;
constexpr int kRows = TerminalGrid::kRows;

std::size_t Digits(int value) { return std::to_string(value).size(); }

std::size_t ColourParameterBytes(int16_t colour, bool background) {
  if (colour < 0) return 2;                    // 39, 49
  if (colour < 8) return 2;                    // 3x, 4x
  if (colour < 16) return background ? 3 : 2;  // 10x, 9x
  return 5 + Digits(colour);                   // 38;5;n, 48;5;n
}

// ESC [ params m with the parameters joined by ';'.
std::size_t SgrBytes(std::size_t parameterBytes, std::size_t parameters) {
  // A 38;5;n colour counts as one parameter, its inner semicolons being in parameterBytes already.
  // ESC[31;44m has two parameters of 2 bytes each: 3 + 4 + 1 = 8.
  return parameters == 0 ? 0 : 3 + parameterBytes + (parameters - 1);
}

// Prices both ways to reach the new pen and takes the cheaper. From bold colour 1 to plain colour
// 2, the change ESC[32;22m takes 8 bytes and the reset ESC[0;32m takes 7, so the result is 7.
std::size_t SgrChangeBytes(const Pen& from, const Pen& to) {
  if (from == to) return 0;
  std::size_t bytes = 0, count = 0;
  const auto add = [&](std::size_t b) { bytes += b, ++count; };
  if (from.foreground != to.foreground) add(ColourParameterBytes(to.foreground, false));
  if (from.background != to.background) add(ColourParameterBytes(to.background, true));
  if (from.bold != to.bold) add(to.bold ? 1 : 2);
  const std::size_t change = SgrBytes(bytes, count);
  // ESC[m, or ESC[0;...m with what differs from the defaults.
  std::size_t resetBytes = 0, resetCount = 0;
  const auto addReset = [&](std::size_t b) { resetBytes += b, ++resetCount; };
  if (to.foreground >= 0) addReset(ColourParameterBytes(to.foreground, false));
  if (to.background >= 0) addReset(ColourParameterBytes(to.background, true));
  if (to.bold) addReset(1);
  const std::size_t reset = resetCount == 0 ? 3 : SgrBytes(resetBytes + 1, resetCount + 1);
  return std::min(change, reset);
}

std::size_t Utf8Bytes(char32_t glyph) { return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : glyph < 0x10000 ? 3 : 4; }

struct Cursor {
  int row, column;  // column kColumns: a wrap is pending
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

std::size_t MoveBytes(Cursor from, Cursor to) {
  if (from == to) return 0;
  // After the last column the next cell is written by wrapping.
  if (from.column == kColumns && to.column == 0 && to.row == from.row + 1) return 0;
  const std::size_t cup = to.row == 0 && to.column == 0 ? 3
                          : to.column == 0              ? 3 + Digits(to.row + 1)
                                                        : 4 + Digits(to.row + 1) + Digits(to.column + 1);
  std::size_t best = cup;
  if (to.row == from.row) {
    const int shown = std::min(from.column, kColumns - 1);
    const int distance = to.column - shown;
    if (to.column == 0) best = std::min<std::size_t>(best, 1);  // CR
    // The distance is 0 here when a wrap is pending and the target is column 79. A relative move
    // does not fit then, and an absolute one is priced.
    if (distance != 0) {
      const int steps = distance > 0 ? distance : -distance;
      best = std::min(best, steps == 1 ? 3 : 3 + Digits(steps));  // CUF, CUB
    }
    best = std::min(best, 3 + Digits(to.column + 1));  // HPA
  } else if (to.column == std::min(from.column, kColumns - 1)) {
    best = std::min(best, 3 + Digits(to.row + 1));  // VPA
  }
  if (to.row == from.row + 1 && to.column == 0) best = std::min<std::size_t>(best, 2);  // CR LF
  return best;
}

// The encoder's state while it walks the screen.
struct Encoder {
  const TerminalGrid& to;
  Cursor cursor;
  Pen pen;
  std::size_t bytes = 0;

  // The pen a cell needs: a blank takes only its background.
  Pen PenFor(const GridCell& cell) const {
    if (cell.glyph != U' ') return cell.pen;
    Pen needed = pen;
    needed.background = cell.pen.background;
    return needed;
  }
  // Leaves the encoder untouched and advances only the state passed in, so MoveTo can price a
  // rewrite on a copy of the pen before it decides.
  std::size_t WriteBytes(int row, int from, int end, Pen& state) const {
    std::size_t sum = 0;
    for (int column = from; column < end; ++column) {
      const GridCell& cell = to.at(row, column);
      Pen needed = cell.pen;
      if (cell.glyph == U' ') {
        needed = state;
        needed.background = cell.pen.background;
      }
      sum += SgrChangeBytes(state, needed) + Utf8Bytes(cell.glyph);
      state = needed;
    }
    return sum;
  }
  void Write(int row, int from, int end) {
    bytes += WriteBytes(row, from, end, pen);
    cursor = {row, end};
  }
  void MoveTo(int row, int column) {
    const std::size_t move = MoveBytes(cursor, {row, column});
    // The cells between are unchanged or already updated, so writing them again from the target
    // alters nothing visible. Skipping two ASCII cells in the current pen costs 2 bytes against 4
    // for ESC[2C, so they are rewritten; on a tie the move wins.
    if (cursor.row == row && cursor.column < column) {
      Pen state = pen;
      const std::size_t rewrite = WriteBytes(row, cursor.column, column, state);
      if (rewrite < move) return Write(row, cursor.column, column);
    }
    bytes += move;
    cursor = {row, column};
  }
};

std::size_t Encode(const TerminalGrid& from, const TerminalGrid& to, Cursor cursor, Pen pen) {
  Encoder encoder{to, cursor, pen};
  const auto changed = [&](int row, int column) { return !LookAlike(from.at(row, column), to.at(row, column)); };
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns;) {
      if (!changed(row, column)) {
        ++column;
        continue;
      }
      encoder.MoveTo(row, column);
      const GridCell& cell = to.at(row, column);
      int end = column + 1;
      if (cell.glyph == U' ') {
        while (end < kColumns && changed(row, end) && to.at(row, end).glyph == U' ' &&
               to.at(row, end).pen.background == cell.pen.background) {
          ++end;
        }
        const int run = end - column;
        const Pen needed = encoder.PenFor(cell);
        const std::size_t sgr = SgrChangeBytes(encoder.pen, needed);
        const std::size_t erase = end == kColumns ? 3 : (run == 1 ? 3 : 3 + Digits(run));
        // Erasing leaves the cursor in place; the next move starts from there.
        int next = row * kColumns + end;
        while (next < kColumns * kRows && !changed(next / kColumns, next % kColumns)) ++next;
        const Cursor after{row, end};
        const Cursor target{next / kColumns, next % kColumns};
        const bool more = target.row < kRows;
        // Both sides include the move to the next changed cell, as erasing leaves the cursor at
        // the run's start; the colour change is the same for both and is left out. For blanks in
        // columns 20 to 39 with a change at 40, writing costs 20 and erasing 5 + 5 = 10. With 10
        // blanks and a change at 30 both cost 10, and the run is written.
        const std::size_t written = run + (more ? MoveBytes(after, target) : 0);
        const std::size_t erased = erase + (more ? MoveBytes({row, column}, target) : 0);
        if (erased < written) {
          encoder.bytes += sgr + erase;
          encoder.pen = needed;
          column = end;
          continue;
        }
      }
      encoder.Write(row, column, end);
      column = end;
    }
  }
  return encoder.bytes;
}

}  // namespace

// Counting stops at the last changed cell: bringing the cursor or the pen to where the target grid
// has them costs nothing here.
std::size_t UpdateFloorBytes(const TerminalGrid& from, const TerminalGrid& to) {
  return Encode(from, to, {from.cursorRow(), from.cursorColumn()}, from.pen());
}

std::size_t FreshScreenFloorBytes(const TerminalGrid& to) {
  std::map<int16_t, int> backgrounds;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) ++backgrounds[to.at(row, column).pen.background];
  }
  // On a tie max_element returns the first entry, which in this map is the lowest background
  // number.
  const auto most = std::max_element(backgrounds.begin(), backgrounds.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  const Pen clearPen{-1, most->first, false};
  // The 7 bytes are ESC[H and ESC[2J. With background 4 most common, ESC[44m adds 5, so the clear
  // costs 12; with the default background it costs 7.
  const std::size_t clear = SgrChangeBytes(Pen{}, clearPen) + 7;
  return clear + Encode(TerminalGrid(most->first), to, {0, 0}, clearPen);
}

}  // namespace dorano::bench
