#include "backdrop/result_frame.h"

#include <string>

#include "backdrop/status_panel.h"
#include "platform/cp852.h"
#include "toolkit/frames.h"

namespace dorano {

using namespace literals;

void DrawResultFrame(App& app) {
  DrawStatusPanel(app);
  ShowHintBar(app.console, " ESC¤ konec prohledávání¤   Enter¤ zobrazit položku"_cp);
  DrawFrame(app.console, 1, 1, 48, 23, std::string("Výsledek hledání: "_cp) + app.state.cardFileName.str());
}

}  // namespace dorano
