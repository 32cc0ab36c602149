// Committing the staged changes of the open card file, and the box that
// reports a commit that failed.
#pragma once

#include "store/app.h"
#include "toolkit/console.h"

namespace dorano {

// Commits the card file's staged changes as one atomic replacement. When the
// commit fails, shows the save-error box; the file stays open as the disk
// holds it. Nothing staged: nothing to do.
void FlushCardFile(App& app);

// Yellow on red, a fixed 2000 ms that no key shortens; leaves the box's
// inside as the window and the base colours restored.
void ShowSaveError(Console& console);

}  // namespace dorano
