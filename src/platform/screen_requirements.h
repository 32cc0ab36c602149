// What the screens need from their environment before the terminal is taken
// over: a UTF-8 character set for the glyphs, and a terminal type that can move
// the cursor. Only the screens check them; the command-line modes need neither.
// A failure is a TerminalUnavailable whose message says what to change.
#pragma once

#include "platform/undo_stack.h"

namespace dorano {

// A locale whose character set is not UTF-8 (LANG=C over ssh, in containers)
// is replaced for the character type by C.UTF-8, since the terminal almost
// always speaks UTF-8 all the same; the undo puts the locale back.
void RequireUtf8Locale(UndoStack& undo);

// The terminal type of TERM is known to the system and has cursor addressing.
void RequireCursorAddressing();

}  // namespace dorano
