/*
 * Both entry points keep the hint row and the list window in step. The full redraw puts the status
 * panel first, because it repaints everything above row 25, and the frame last, because its inside
 * becomes the current window.
 */
#include "backdrop/list_frame.h"

#include <string>

#include "backdrop/status_panel.h"
#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace literals;

namespace {

// The inside spans rows 2 to 22, which are the 21 rows of kListWindowRows.
constexpr int kFrameLeft = 1, kFrameTop = 1, kFrameRight = 48, kFrameBottom = 23;

// A read-only file gets no hints for F2, F3, F4 and F10, which RunListCommand ignores there.
std::string_view ListHints(const OpenCardFile& file) {
  return file.readOnly
             ? " ENTER¤ zobraz¤   F6¤ hledej¤   Esc¤ exit"_cp
             : " ENTER¤ zobraz¤  F2¤ nová¤  F3¤ edituj¤  F4¤ smaž¤  F6¤ hledej¤  F10¤ nastavení  ¤Esc¤ konec"_cp;
}

}  // namespace

void DrawListFrame(Console& console, Calendar& calendar, OpenCardFile& file) {
  DrawStatusPanel(console, calendar, file);
  ShowHintBar(console, ListHints(file));
  const std::string title = std::string("Seznam položek: "_cp) + file.name.str();
  DrawFrame(console, kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, title);
}

void ShowListHintBar(Console& console, const OpenCardFile& file) { ShowListHintText(console, ListHints(file)); }

void ShowListHintText(Console& console, std::string_view text) {
  // Drawn in the base colours, as DrawListFrame draws it: the foreground
  // shows in the bar's last, blank cell.
  const uint8_t attr = console.currentAttr;
  RestoreColour(console);
  ShowHintBar(console, text);
  console.currentAttr = attr;
  // No frame is drawn here to set the list window, so it is set directly.
  console.SetWindow(kFrameLeft + 1, kFrameTop + 1, kFrameRight - 1, kFrameBottom - 1);
}

}  // namespace dorano
