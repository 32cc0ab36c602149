// Typing and changing a line of text, the yes/no question, the "press any key"
// prompt with its dots, and a pause that a key cuts short. They read keys only
// through ReadKeyCode into console.lastKey and write at the cursor in the
// colours the caller has set.
#pragma once

#include <cstdint>

#include "toolkit/console.h"
#include "toolkit/short_str.h"

namespace dorano {

using LineBuffer = ShortStr<255>;

// Empties text and reads a new one; Enter leaves lastKey 13, Esc leaves 27 and
// sets inputCancelled (text keeps what was typed).
void InputLine(Console& console, LineBuffer& text, int maxLength);
// Shows text (cut to maxLength) and lets the user add to or delete from its
// end; returns with lastKey 0, Esc also sets inputCancelled.
void EditLine(Console& console, LineBuffer& text, int maxLength);
// True for A/a; N, n and Esc answer no. The answering key stays in lastKey.
bool AskYesNo(Console& console);
// " Pokračujte libovolnou klávesou " below the cursor's line, with dots.
void WaitAnyKey(Console& console);
// Waits about ms milliseconds; a key ends the wait and is consumed.
void PauseOrKey(Console& console, int32_t ms);

}  // namespace dorano
