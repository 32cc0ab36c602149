/*
 * Replays a terminal's byte stream on a grid of cells. Feed cuts the stream into control
 * characters, escape sequences and UTF-8 characters; glyphs go to Put and escapes to Escape, which
 * passes bracket sequences to ControlSequence, and that leaves colours to SelectGraphicRendition.
 * They share the cursor, the pen and the scroll region, so the result depends on the order of the
 * bytes but not on where calls to Feed split them. A sequence without a branch here ends in
 * Unknown, which throws.
 */
#include "support/terminal_grid.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace dorano::bench {
namespace {

// Returns at least one number, because the loop also runs when at equals the size: an empty string
// gives {-1} and "1;" gives {1, -1}. ControlSequence relies on this when it reads n[0] without a
// check.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  std::size_t at = 0;
  while (at <= parameters.size()) {
    const std::size_t end = std::min(parameters.find(';', at), parameters.size());
    int value = -1;  // an empty parameter: the sequence's default
    if (end > at) std::from_chars(parameters.data() + at, parameters.data() + end, value);
    numbers.push_back(value);
    at = end + 1;
  }
  return numbers;
}

// Zero counts as missing, like the -1 of an empty parameter, so ESC[0A moves up one row just as
// ESC[A does.
int Parameter(const std::vector<int>& numbers, std::size_t index, int fallback) {
  return index < numbers.size() && numbers[index] > 0 ? numbers[index] : fallback;
}

[[noreturn]] void Unknown(std::string_view sequence) {
  std::string shown;
  for (const char c : sequence) shown += c == '\x1b' ? std::string("\\e") : std::string(1, c);
  throw std::runtime_error("unknown terminal sequence: " + shown);
}

// The length of the UTF-8 character that starts with lead, 0 when lead is no
// lead byte.
std::size_t Utf8Length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

}  // namespace

bool LookAlike(const GridCell& a, const GridCell& b) {
  if (a.glyph != b.glyph || a.pen.background != b.pen.background) return false;
  return a.glyph == U' ' || a.pen == b.pen;
}

// Colours the cells alone. The pen keeps its default background, so erasing paints -1 until an SGR
// sequence sets another.
TerminalGrid::TerminalGrid(int16_t background) {
  for (GridCell& c : cells_) c.pen.background = background;
}

// Reads from pending_, not from input, so an item cut by an earlier call is parsed again from its
// first byte. Leaving the loop early keeps at on the first byte of the unfinished item.
void TerminalGrid::Feed(std::string_view input) {
  pending_.append(input);
  const std::string_view bytes = pending_;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<uint8_t>(bytes[at]);
    if (byte == 0x1b) {
      if (at + 1 >= bytes.size()) break;
      std::size_t end = 0;
      const char kind = bytes[at + 1];
      if (kind == '[') {
        end = at + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
      } else if (kind == ']') {
        end = bytes.find('\a', at);
      } else if (kind == '(' || kind == ')') {
        end = at + 2;
      } else {
        end = at + 1;
      }
      if (end == std::string_view::npos || end >= bytes.size()) break;
      Escape(bytes.substr(at, end + 1 - at));
      at = end + 1;
    } else if (byte < 0x20) {
      switch (byte) {
        case '\r': column_ = 0; break;
        case '\n': LineFeed(); break;
        case '\b': column_ = std::max(0, std::min(column_, kColumns - 1) - 1); break;
        case '\a': break;
        default: Unknown(bytes.substr(at, 1));
      }
      ++at;
    } else {
      const std::size_t length = Utf8Length(byte);
      if (length == 0) Unknown(bytes.substr(at, 1));
      if (at + length > bytes.size()) break;
      // The mask keeps the lead byte's payload bits, 0x1f for two bytes down to 0x07 for four. C4
      // 8D gives 4, then 4 << 6 | 0x0d, which is U+010D.
      char32_t glyph = length == 1 ? byte : byte & (0x7f >> length);
      for (std::size_t i = 1; i < length; ++i) glyph = glyph << 6 | (static_cast<uint8_t>(bytes[at + i]) & 0x3f);
      Put(glyph);
      at += length;
    }
  }
  // Comes last, since bytes and the views handed to Escape point into pending_.
  pending_.erase(0, at);
}

// Writing column 79 leaves column_ at 80, and the wrap waits for the next glyph. A full last row
// therefore does not scroll until more text comes, and a carriage return cancels the wrap.
void TerminalGrid::Put(char32_t glyph) {
  if (column_ >= kColumns) {
    column_ = 0;
    LineFeed();
  }
  cell(row_, column_) = GridCell{glyph, pen_};
  lastGlyph_ = glyph;
  ++column_;
}

void TerminalGrid::LineFeed() {
  if (row_ == bottom_) {
    ScrollUp(top_, bottom_, 1);
  } else if (row_ < kRows - 1) {
    ++row_;
  }
}

// Goes from the top down so that each source row is read before it is overwritten; ScrollDown goes
// upwards for the same reason. With rows 3 to 5 and one line, rows 4 and 5 move up and row 5 turns
// blank.
void TerminalGrid::ScrollUp(int top, int bottom, int lines) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (row + lines <= bottom) {
        cell(row, column) = cell(row + lines, column);
      } else {
        cell(row, column) = GridCell{U' ', Pen{-1, pen_.background, false}};
      }
    }
  }
}

void TerminalGrid::ScrollDown(int top, int bottom, int lines) {
  for (int row = bottom; row >= top; --row) {
    for (int column = 0; column < kColumns; ++column) {
      if (row - lines >= top) {
        cell(row, column) = cell(row - lines, column);
      } else {
        cell(row, column) = GridCell{U' ', Pen{-1, pen_.background, false}};
      }
    }
  }
}

void TerminalGrid::EraseCells(int row, int from, int to) {
  // The erased cells take the current background, as xterm's do.
  for (int column = std::max(from, 0); column < std::min(to, kColumns); ++column) {
    cell(row, column) = GridCell{U' ', Pen{-1, pen_.background, false}};
  }
}

void TerminalGrid::Escape(std::string_view sequence) {
  if (sequence[1] == '[') return ControlSequence(sequence.substr(2, sequence.size() - 3), sequence.back());
  if (sequence[1] == ']') return;  // a window title
  if (sequence == "\x1b(B" || sequence == "\x1b)0" || sequence == "\x1b=" || sequence == "\x1b>") return;
  // The literal is split because a hex escape takes in the hex digits that follow, so \x1b7 would
  // be read as one escape. The position is saved, the pen is not.
  if (sequence ==
      "\x1b"
      "7") {
    savedRow_ = row_;
    savedColumn_ = column_;
  } else if (sequence ==
             "\x1b"
             "8") {
    row_ = savedRow_;
    column_ = savedColumn_;
  } else if (sequence == "\x1bM") {
    if (row_ == top_) {
      ScrollDown(top_, bottom_, 1);
    } else if (row_ > 0) {
      --row_;
    }
  } else {
    Unknown(sequence);
  }
}

void TerminalGrid::ControlSequence(std::string_view parameters, char final) {
  if (!parameters.empty() && (parameters[0] == '?' || parameters[0] == '>')) {
    if (final == 'h' || final == 'l') return;  // private modes: screens, cursor, keypad
    Unknown("\x1b[" + std::string(parameters) + final);
  }
  const std::vector<int> n = Numbers(parameters);
  const int count = Parameter(n, 0, 1);
  // While a wrap is pending, column 80 counts as 79 for relative moves and erases. The moves store
  // a column on the screen and so cancel the wrap; the erases leave column_ as it was.
  const int shownColumn = std::min(column_, kColumns - 1);
  switch (final) {
    case 'H':
    case 'f':
      row_ = std::clamp(Parameter(n, 0, 1), 1, kRows) - 1;
      column_ = std::clamp(Parameter(n, 1, 1), 1, kColumns) - 1;
      break;
    case 'A':
      row_ = std::max(row_ - count, 0);
      column_ = shownColumn;
      break;
    case 'B':
      row_ = std::min(row_ + count, kRows - 1);
      column_ = shownColumn;
      break;
    case 'C': column_ = std::min(shownColumn + count, kColumns - 1); break;
    case 'D': column_ = std::max(shownColumn - count, 0); break;
    case 'G': column_ = std::clamp(count, 1, kColumns) - 1; break;
    case 'd':
      row_ = std::clamp(count, 1, kRows) - 1;
      column_ = shownColumn;
      break;
    case 'J': {
      // Mode 0 erases from the cursor to the end of the screen, 1 from the start through the
      // cursor, 2 everything. An empty parameter, -1, becomes 0.
      const int mode = std::max(n[0], 0);
      if (mode == 0 || mode == 2) {
        for (int row = mode == 2 ? 0 : row_ + 1; row < kRows; ++row) EraseCells(row, 0, kColumns);
      }
      if (mode == 1) {
        for (int row = 0; row < row_; ++row) EraseCells(row, 0, kColumns);
      }
      if (mode == 0) EraseCells(row_, shownColumn, kColumns);
      if (mode == 1) EraseCells(row_, 0, shownColumn + 1);
      break;
    }
    case 'K': {
      const int mode = std::max(n[0], 0);
      EraseCells(row_, mode == 0 ? shownColumn : 0, mode == 1 ? shownColumn + 1 : kColumns);
      break;
    }
    case 'X': EraseCells(row_, shownColumn, shownColumn + count); break;
    case 'b':
      for (int i = 0; i < count; ++i) Put(lastGlyph_);
      break;
    case 'L':
    case 'M':
      // Lines shift between the cursor's row and the region's bottom. Outside the region nothing
      // shifts, yet the cursor still goes to column 0.
      if (row_ >= top_ && row_ <= bottom_) {
        if (final == 'L') ScrollDown(row_, bottom_, count);
        if (final == 'M') ScrollUp(row_, bottom_, count);
      }
      column_ = 0;
      break;
    case 'S': ScrollUp(top_, bottom_, count); break;
    case 'T': ScrollDown(top_, bottom_, count); break;
    case 'r':
      top_ = std::clamp(Parameter(n, 0, 1), 1, kRows) - 1;
      bottom_ = std::clamp(Parameter(n, 1, kRows), 1, kRows) - 1;
      row_ = 0;
      column_ = 0;
      break;
    case 'm': SelectGraphicRendition(parameters); break;
    case 'h':
    case 'l':
    case 't': break;  // modes of the terminal and its window
    default: Unknown("\x1b[" + std::string(parameters) + final);
  }
}

void TerminalGrid::SelectGraphicRendition(std::string_view parameters) {
  const std::vector<int> n = Numbers(parameters);
  for (std::size_t i = 0; i < n.size(); ++i) {
    const int p = std::max(n[i], 0);
    if (p == 0) {
      pen_ = Pen{};
    } else if (p == 1) {
      pen_.bold = true;
    } else if (p == 22) {
      pen_.bold = false;
    } else if (p >= 30 && p <= 37) {
      pen_.foreground = static_cast<int16_t>(p - 30);
    } else if (p >= 90 && p <= 97) {
      pen_.foreground = static_cast<int16_t>(p - 90 + 8);
    } else if (p == 39) {
      pen_.foreground = -1;
    } else if (p >= 40 && p <= 47) {
      pen_.background = static_cast<int16_t>(p - 40);
    } else if (p >= 100 && p <= 107) {
      pen_.background = static_cast<int16_t>(p - 100 + 8);
    } else if (p == 49) {
      pen_.background = -1;
    } else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
      (p == 38 ? pen_.foreground : pen_.background) = static_cast<int16_t>(n[i + 2]);
      // Steps over the 5 and the colour number, which would otherwise be taken as attributes: in
      // 38;5;1 the 5 has no branch and would throw.
      i += 2;
    } else {
      Unknown("\x1b[" + std::string(parameters) + "m");
    }
  }
}

}  // namespace dorano::bench
