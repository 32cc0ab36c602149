/*
 * Draws boxes and a one-row hint bar purely by changing the console's window, cursor and current
 * colours, so the order of calls decides the result. The question box goes through the hint bar
 * and the warning frame, which sets its colours and passes the drawing on to DrawFrame. What
 * DrawFrame leaves behind, a cleared inner window, is where the caller writes next.
 */
#include "toolkit/frames.h"

#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;

constexpr uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC;
constexpr uint8_t kHorizontal = 0xCD, kVertical = 0xBA;
constexpr uint8_t kHintToggle = 0xCF;
// The hint bar's text starts red; each toggle switches to white (the keys)
// and back.
constexpr Colour kHintPlain = Colour::Red, kHintKey = Colour::White, kHintBack = Colour::Black;

void PutAt(Console& console, int column, int row, uint8_t ch) {
  console.MoveCursor(column, row);
  console.PutChar(ch);
}

}  // namespace

void DrawFrame(Console& console, int x1, int y1, int x2, int y2, std::string_view title) {
  console.SetWindow(1, 1, Screen::kColumns, Screen::kRows);
  for (int x = x1; x <= x2; ++x) {
    PutAt(console, x, y1, kHorizontal);
    PutAt(console, x, y2, kHorizontal);
  }
  for (int y = y1; y <= y2; ++y) {
    PutAt(console, x1, y, kVertical);
    PutAt(console, x2, y, kVertical);
  }
  // The corners come last because both loops above also write the corner cells.
  PutAt(console, x1, y1, kTopLeft);
  PutAt(console, x1, y2, kBottomLeft);
  PutAt(console, x2, y1, kTopRight);
  PutAt(console, x2, y2, kBottomRight);
  const int outerWidth = x2 - x1 + 1;
  const int titleLength = static_cast<int>(title.size());
  // The title and its two spaces need a horizontal line cell left beside each corner. For x1 = 2,
  // x2 = 79 and 8 characters, the spaces land in columns 36 and 45, with 34 frame cells on either
  // side.
  if (outerWidth - titleLength > 4 && titleLength > 0) {
    console.MoveCursor(x1 + (outerWidth - titleLength) / 2 - 1, y1);
    console.PutChar(' ');
    console.PutText(title);
    console.PutChar(' ');
  }
  console.SetWindow(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  console.ClearWindow();
}

void DrawWarningFrame(Console& console, int x1, int y1, int x2, int y2, std::string_view title) {
  console.SetTextColour(Colour::Yellow);
  console.SetBackColour(Colour::Red);
  DrawFrame(console, x1, y1, x2, y2, title);
}

void DrawQuestionFrame(Console& console, int x1, int y1, int x2, int y2) {
  // The bar goes first: it ends with the whole screen as the window, which would undo the frame's
  // inner one.
  ShowHintBar(console, " A¤no¤   N¤e"_cp);
  DrawWarningFrame(console, x1, y1, x2, y2);
}

void ShowHintBar(Console& console, std::string_view text) {
  const uint8_t remembered = console.currentAttr;
  console.SetBackColour(kHintBack);
  console.SetWindow(1, Screen::kRows, Screen::kColumns, Screen::kRows);
  console.ClearWindow();
  console.SetTextColour(kHintPlain);
  bool toggleNext = true;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == kHintToggle) {
      // In " A¤no¤   N¤e" this writes "no" and "e" in white and the rest in red.
      console.SetTextColour(toggleNext ? kHintKey : kHintPlain);
      toggleNext = !toggleNext;
    } else if (byte == 0 || byte == 0xFF) {
      continue;
    } else {
      // Column 80 stays blank: writing it would scroll the one-row window.
      if (console.CursorX() >= Screen::kColumns) break;
      console.PutChar(byte);
    }
  }
  console.currentAttr = remembered;
  console.SetWindow(1, 1, Screen::kColumns, Screen::kRows);
}

}  // namespace dorano
