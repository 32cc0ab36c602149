// The background every screen is built on: the shaded backdrop with the title,
// today's date and name day, and while a card file is open a box with its name,
// read-only state, card count and free room, plus the state of the last search.
#pragma once

#include "store/app.h"

namespace dorano {

// Repaints the whole screen but row 25. Leaves the base colours current and
// the window the panel used last; the caller's DrawFrame resets it.
void DrawStatusPanel(App& app);

}  // namespace dorano
