// The box that reports a card file commit that failed, and the commit that
// shows it: the store only returns the error, the screens that commit say so.
#pragma once

#include "store/card_file.h"
#include "toolkit/console.h"

namespace dorano {

// Yellow on red, a fixed 2000 ms that no key shortens; leaves the box's
// inside as the window and the base colours restored.
void ShowSaveError(Console& console);

// Commits the card file's staged changes; when the commit fails, shows the
// save-error box, and the file stays open as the disk holds it. Nothing
// staged: nothing to do. Whether the file now holds the changes (false only
// where the commit failed before its rename).
bool CommitShowingError(Console& console, CardFile& file);

}  // namespace dorano
