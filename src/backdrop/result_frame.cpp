/*
 * Layers the result screen as the card list's is layered; handing the search to the status panel
 * is what brings up its search box.
 */
#include "backdrop/result_frame.h"

#include <string>

#include "backdrop/status_panel.h"
#include "text/cp852.h"
#include "toolkit/frames.h"

namespace dorano {

using namespace literals;

void DrawResultFrame(Console& console, Calendar& calendar, OpenCardFile& file, const SearchState& search) {
  DrawStatusPanel(console, calendar, file, &search);
  ShowHintBar(console, " ESC¤ konec prohledávání¤   Enter¤ zobrazit položku"_cp);
  DrawFrame(console, 1, 1, 48, 23, std::string("Výsledek hledání: "_cp) + file.name.str());
}

}  // namespace dorano
