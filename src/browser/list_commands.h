// The commands behind the card list's keys: viewing, adding, editing and
// deleting cards, the search, the captions dialog, the clipboard, the export
// and the help. Each leaves the list screen drawn again where it drew over it.
#pragma once

#include <cstdint>

#include "backdrop/app.h"

namespace dorano {

// Carries out the command of the pressed key for a file of count cards; a
// key without a command, or whose command does not apply now (an empty file,
// a read-only file), does nothing.
void RunListCommand(App& app, KeyCode pressed, int32_t count);

}  // namespace dorano
