// The card list screen's background: the status panel, the hint bar and the
// list frame. Every dialog that draws over the card list restores it with this.
#pragma once

#include "backdrop/open_card_file.h"
#include "platform/calendar.h"
#include "toolkit/console.h"

namespace dorano {

// Leaves the list window (the frame's inside) as the current window.
void DrawListFrame(Console& console, Calendar& calendar, OpenCardFile& file);

}  // namespace dorano
