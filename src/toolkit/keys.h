// Key codes the screens test, and the toolkit operations on keys, the cursor
// shape and the one-slot colour memory.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/console.h"

namespace dorano {

namespace key {
inline constexpr KeyCode kCtrlC = 3;
inline constexpr KeyCode kBackspace = 8;
inline constexpr KeyCode kEnter = 13;
inline constexpr KeyCode kCtrlP = 16;
inline constexpr KeyCode kCtrlV = 22;
inline constexpr KeyCode kEsc = 27;
inline constexpr KeyCode kF1 = 256 + 59;
inline constexpr KeyCode kF2 = 256 + 60;
inline constexpr KeyCode kF3 = 256 + 61;
inline constexpr KeyCode kF4 = 256 + 62;
inline constexpr KeyCode kF6 = 256 + 64;
inline constexpr KeyCode kF10 = 256 + 68;
inline constexpr KeyCode kHome = 256 + 71;
inline constexpr KeyCode kUp = 256 + 72;
inline constexpr KeyCode kPgUp = 256 + 73;
inline constexpr KeyCode kEnd = 256 + 79;
inline constexpr KeyCode kDown = 256 + 80;
inline constexpr KeyCode kPgDn = 256 + 81;
inline constexpr KeyCode kCtrlEnd = 256 + 117;
inline constexpr KeyCode kCtrlHome = 256 + 119;
}  // namespace key

// Waits for one key and returns its code: the character byte, or 256 plus the
// scan code of a key without a character.
KeyCode ReadKey(Console& console);
// Waits until a key is waiting or about ms milliseconds of the console's
// clock have passed; whether a key is waiting. The key stays unread.
bool KeyWaitingWithin(Console& console, int32_t ms);
// The next key pressed within about ms milliseconds of the console's clock,
// or nothing once they have passed.
std::optional<KeyCode> ReadKeyWithin(Console& console, int32_t ms);

// Scan lines startLine..endLine of the cell; a start with bit 5 set hides the
// cursor.
void SetCursorShape(Console& console, uint8_t startLine, uint8_t endLine);
void CursorOff(Console& console);
void CursorOn(Console& console);

void SaveColour(Console& console);
void RestoreColour(Console& console);

}  // namespace dorano
