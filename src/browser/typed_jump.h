// Jumping in the card list by typing the start of a surname: letters and
// digits typed within a second of each other build a prefix, shown on the
// hint bar's row, and the selection moves to the first card whose surname
// starts with it.
#pragma once

#include <functional>
#include <optional>

#include "backdrop/open_card_file.h"
#include "toolkit/console.h"

namespace dorano {

// How long the prefix waits for its next key.
inline constexpr int32_t kTypedJumpPauseMs = 1000;

// Letters (Czech and other accented ones too) and digits.
bool StartsTypedJump(KeyCode pressed);

// Runs the typing that the key first (one that StartsTypedJump) begins:
// each letter or digit lengthens the prefix and selects the first card that
// matches it, or sounds the bell and leaves prefix and selection as they were;
// Backspace shortens it. drawList draws the list window's rows after each
// key. Ends a second after the last key, or when the prefix is emptied, with
// the list's hint bar back; a key that is no part of the typing ends it too
// and is returned, for the list to carry out.
std::optional<KeyCode> TypeToJump(Console& console, OpenCardFile& file, KeyCode first,
                                  const std::function<void()>& drawList);

}  // namespace dorano
