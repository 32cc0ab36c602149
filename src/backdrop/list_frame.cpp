#include "backdrop/list_frame.h"

#include <string>

#include "backdrop/status_panel.h"
#include "platform/cp852.h"
#include "toolkit/frames.h"

namespace dorano {

using namespace literals;

void DrawListFrame(App& app) {
  DrawStatusPanel(app);
  ShowHintBar(app.console,
              app.state.readOnly
                  ? " ENTER¤ zobraz¤   F6¤ hledej¤   Esc¤ exit"_cp
                  : " ENTER¤ zobraz¤  F2¤ nová¤  F3¤ edituj¤  F4¤ smaž¤  F6¤ hledej¤  F10¤ nastavení  ¤Esc¤ konec"_cp);
  const std::string title = std::string("Seznam položek: "_cp) + app.state.cardFileName.str();
  DrawFrame(app.console, 1, 1, 48, 23, title);
}

}  // namespace dorano
