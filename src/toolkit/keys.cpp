#include "toolkit/keys.h"

namespace dorano {

KeyCode ReadKey(Console& console) {
  const uint8_t c = console.ReadRawKey();
  if (c != 0) return c;
  return static_cast<KeyCode>(256 + console.ReadRawKey());
}

bool KeyWaitingWithin(Console& console, int32_t ms) {
  // Steps of 10 ms: fine enough for a person's typing, and the screen is
  // presented at each step.
  constexpr int32_t kStepMs = 10;
  for (int32_t waited = 0; waited < ms; waited += kStepMs) {
    if (console.KeyWaiting()) return true;
    console.DelayMs(kStepMs);
  }
  return console.KeyWaiting();
}

std::optional<KeyCode> ReadKeyWithin(Console& console, int32_t ms) {
  if (KeyWaitingWithin(console, ms)) return ReadKey(console);
  return std::nullopt;
}

void SetCursorShape(Console& console, uint8_t startLine, uint8_t endLine) {
  // The terminal has no scan-line shapes: a hidden cursor or a visible one.
  console.SetCursorVisible((startLine & 0x20) == 0 && startLine <= endLine);
}

void CursorOff(Console& console) { SetCursorShape(console, 32, 32); }
void CursorOn(Console& console) { SetCursorShape(console, 6, 7); }

void SaveColour(Console& console) { console.savedAttr = console.currentAttr; }
void RestoreColour(Console& console) { console.currentAttr = console.savedAttr; }

}  // namespace dorano
