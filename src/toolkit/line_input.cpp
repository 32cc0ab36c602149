#include "toolkit/line_input.h"

#include <algorithm>

#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace literals;

namespace {

// The key loop shared by InputLine and EditLine: types at the end of text
// until Enter (the text) or Esc (nothing).
std::optional<std::string> TypeLine(Console& console, std::string text, int maxLength,
                                    std::optional<KeyCode> firstKey = {}) {
  for (;;) {
    KeyCode k = firstKey ? *firstKey : ReadKey(console);
    firstKey.reset();
    if (k == 255) k = ' ';
    if (k >= 32 && k <= 254) {
      if (static_cast<int>(text.size()) < maxLength) {
        text.push_back(static_cast<char>(k));
        console.PutChar(static_cast<uint8_t>(k));
      }
    } else if (k == key::kEsc) {
      return std::nullopt;
    } else if (k == key::kEnter) {
      return text;
    } else if (k == key::kBackspace && !text.empty()) {
      text.pop_back();
      console.MoveCursor(console.CursorX() - 1, console.CursorY());
      console.PutChar(' ');
      console.MoveCursor(console.CursorX() - 1, console.CursorY());
    }
  }
}

}  // namespace

std::optional<std::string> InputLine(Console& console, int maxLength, std::optional<KeyCode> firstKey) {
  return TypeLine(console, {}, maxLength, firstKey);
}

std::optional<std::string> EditLine(Console& console, std::string_view text, int maxLength) {
  const std::string shown(text.substr(0, static_cast<std::size_t>(std::max(maxLength, 0))));
  console.PutText(shown);
  return TypeLine(console, shown, maxLength);
}

bool AskYesNo(Console& console) {
  for (;;) {
    switch (ReadKey(console)) {
      case 'a':
      case 'A': return true;
      case 'n':
      case 'N':
      case key::kEsc: return false;
      default: break;
    }
  }
}

void WaitAnyKey(Console& console) {
  const uint8_t remembered = console.currentAttr;
  console.NewLine();
  console.PutText("  ");
  console.SetTextColour(Colour::White);
  console.PutText(" Pokračujte libovolnou klávesou "_cp);
  CursorOff(console);
  // Dots appear every half second and vanish after the third; a key noticed
  // right after a dot ends the prompt at once, otherwise the cycle ends when a
  // key is waiting after the dots were erased. A key cuts the half second
  // short and the step it falls in is taken at once: the prompt ends as the
  // step would have left it, without a dead wait of up to half a second (a
  // page of a listing costs no more than its drawing).
  const auto halfSecond = [&console] { KeyWaitingWithin(console, 500); };
  for (;;) {
    bool tookKeyAtDot = false;
    for (int dot = 0; dot < 3 && !tookKeyAtDot; ++dot) {
      halfSecond();
      console.PutChar('.');
      if (console.KeyWaiting()) {
        ReadKey(console);
        tookKeyAtDot = true;
      }
    }
    if (tookKeyAtDot) break;
    halfSecond();
    console.MoveCursor(console.CursorX() - 3, console.CursorY());
    console.PutText("   ");
    console.MoveCursor(console.CursorX() - 3, console.CursorY());
    if (console.KeyWaiting()) break;
  }
  if (console.KeyWaiting()) ReadKey(console);
  console.currentAttr = remembered;
  CursorOn(console);
}

void PauseOrKey(Console& console, int32_t ms) {
  for (int32_t i = 0; i < ms; ++i) {
    if (console.KeyWaiting()) {
      ReadKey(console);
      return;
    }
    console.DelayMs(1);
  }
}

}  // namespace dorano
