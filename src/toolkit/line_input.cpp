#include "toolkit/line_input.h"

#include "platform/cp852.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace literals;

namespace {

// The key loop shared by InputLine and EditLine: types at the end of text
// until Enter or Esc.
void TypeLine(Console& console, LineBuffer& text, int maxLength) {
  do {
    ReadKeyCode(console, console.lastKey);
    if (console.lastKey == 255) console.lastKey = ' ';
    const KeyCode k = console.lastKey;
    if (k >= 32 && k <= 254) {
      if (static_cast<int>(text.size()) < maxLength && text.Append(static_cast<char>(k)))
        console.PutChar(static_cast<uint8_t>(k));
    } else if (k == key::kEsc) {
      console.inputCancelled = true;
      return;
    } else if (k == key::kBackspace && !text.empty()) {
      text.RemoveLast();
      console.MoveCursor(console.CursorX() - 1, console.CursorY());
      console.PutChar(' ');
      console.MoveCursor(console.CursorX() - 1, console.CursorY());
    }
  } while (console.lastKey != key::kEnter);
}

}  // namespace

void InputLine(Console& console, LineBuffer& text, int maxLength) {
  console.inputCancelled = false;
  text.Clear();
  TypeLine(console, text, maxLength);
}

void EditLine(Console& console, LineBuffer& text, int maxLength) {
  console.inputCancelled = false;
  text.CutTo(static_cast<std::size_t>(maxLength));
  console.PutText(text);
  TypeLine(console, text, maxLength);
  console.lastKey = 0;
}

bool AskYesNo(Console& console) {
  console.lastKey = 0;
  for (;;) {
    ReadKeyCode(console, console.lastKey);
    switch (console.lastKey) {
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
  // key is waiting after the dots were erased.
  for (;;) {
    bool tookKeyAtDot = false;
    for (int dot = 0; dot < 3 && !tookKeyAtDot; ++dot) {
      console.DelayMs(500);
      console.PutChar('.');
      if (console.KeyWaiting()) {
        ReadKeyCode(console, console.lastKey);
        console.lastKey = 0;
        tookKeyAtDot = true;
      }
    }
    if (tookKeyAtDot) break;
    console.DelayMs(500);
    console.MoveCursor(console.CursorX() - 3, console.CursorY());
    console.PutText("   ");
    console.MoveCursor(console.CursorX() - 3, console.CursorY());
    if (console.KeyWaiting()) break;
  }
  if (console.KeyWaiting()) {
    ReadKeyCode(console, console.lastKey);
    console.lastKey = 0;
  }
  console.currentAttr = remembered;
  CursorOn(console);
}

void PauseOrKey(Console& console, int32_t ms) {
  for (int32_t i = 0; i < ms; ++i) {
    if (console.KeyWaiting()) {
      ReadKeyCode(console, console.lastKey);
      console.lastKey = 0;
      return;
    }
    console.DelayMs(1);
  }
}

}  // namespace dorano
