// The background every screen is built on: the shaded backdrop with the title,
// today's date and name day, and while a card file is open a box with its name,
// read-only state, card count and free room, plus the state of the last search.
#pragma once

#include "backdrop/open_card_file.h"
#include "backdrop/search_state.h"
#include "platform/calendar.h"
#include "toolkit/console.h"

namespace dorano {

// The file box shows file unless its name is empty; the search box shows
// search when one is given, and only with the file box.
// Repaints the whole screen but row 25. Leaves the base colours current and
// the window the panel used last; the caller's DrawFrame resets it.
void DrawStatusPanel(Console& console, Calendar& calendar, OpenCardFile& file, const SearchState* search = nullptr);

}  // namespace dorano
