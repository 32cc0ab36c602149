#include "backdrop/list_frame.h"

#include <string>

#include "backdrop/status_panel.h"
#include "platform/cp852.h"
#include "toolkit/frames.h"

namespace dorano {

using namespace literals;

void DrawListFrame(Console& console, Calendar& calendar, OpenCardFile& file) {
  DrawStatusPanel(console, calendar, file);
  ShowHintBar(console,
              file.readOnly
                  ? " ENTER¤ zobraz¤   F6¤ hledej¤   Esc¤ exit"_cp
                  : " ENTER¤ zobraz¤  F2¤ nová¤  F3¤ edituj¤  F4¤ smaž¤  F6¤ hledej¤  F10¤ nastavení  ¤Esc¤ konec"_cp);
  const std::string title = std::string("Seznam položek: "_cp) + file.name.str();
  DrawFrame(console, 1, 1, 48, 23, title);
}

}  // namespace dorano
