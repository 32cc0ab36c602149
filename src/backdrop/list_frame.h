// The card list screen's background: the status panel, the hint bar and the
// list frame. Every dialog that draws over the card list restores it with this.
#pragma once

#include <string_view>

#include "backdrop/open_card_file.h"
#include "platform/calendar.h"
#include "toolkit/console.h"

namespace dorano {

// Leaves the list window (the frame's inside) as the current window.
void DrawListFrame(Console& console, Calendar& calendar, OpenCardFile& file);

// Row 25 alone: the list's hint text, or another text in the hint bar's
// style (ShowHintBar). Both leave the list window current.
void ShowListHintBar(Console& console, const OpenCardFile& file);
void ShowListHintText(Console& console, std::string_view text);

}  // namespace dorano
