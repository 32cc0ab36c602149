// The search result screen's background: the status panel, which shows the
// search box while the result list is active, the hint bar and the result
// frame, whose inside is the list window.
#pragma once

#include "backdrop/open_card_file.h"
#include "backdrop/search_state.h"
#include "platform/calendar.h"
#include "toolkit/console.h"

namespace dorano {

// Leaves the list window (the frame's inside) as the current window.
void DrawResultFrame(Console& console, Calendar& calendar, OpenCardFile& file, const SearchState& search);

}  // namespace dorano
