// Typing and changing a line of text, the yes/no question, the "press any key"
// prompt with its dots, and a pause that a key cuts short. They write at the
// cursor in the colours the caller has set; a key they read goes no further.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/console.h"

namespace dorano {

// Reads a new text of at most maxLength characters until Enter; nothing when
// it was left with Esc. A firstKey already read counts as the first key typed.
std::optional<std::string> InputLine(Console& console, int maxLength, std::optional<KeyCode> firstKey = {});
// Shows text (cut to maxLength) and lets the user add to or delete from its
// end until Enter; nothing when it was left with Esc.
std::optional<std::string> EditLine(Console& console, std::string_view text, int maxLength);
// True for A/a; N, n and Esc answer no.
bool AskYesNo(Console& console);
// " Pokračujte libovolnou klávesou " below the cursor's line, with dots every
// half second, until a key; it ends within 10 ms of the key.
void WaitAnyKey(Console& console);
// Waits about ms milliseconds; a key ends the wait and is consumed.
void PauseOrKey(Console& console, int32_t ms);

}  // namespace dorano
