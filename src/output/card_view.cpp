#include "output/card_view.h"

#include <string>

#include "backdrop/list_frame.h"
#include "backdrop/status_panel.h"
#include "backdrop/working_box.h"
#include "output/card_sheet.h"
#include "platform/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace literals;

namespace {

// The search's result screen, drawn again when the view was opened from it.
void DrawSearchResultScreen(App& app) {
  Console& console = app.console;
  DrawStatusPanel(app);
  ShowHintBar(console, 4, 15, 0, " ESC¤ konec prohledávání¤   Enter¤ zobrazit položku"_cp);
  const std::string title = std::string("Výsledek hledání: "_cp) + app.state.cardFileName.str();
  DrawFrame(console, 1, 1, 48, 23, title);
}

}  // namespace

void ShowCard(App& app, int32_t number) {
  Console& console = app.console;
  AppState& state = app.state;
  ShowContinueBar(console);
  RestoreColour(console);
  ShowWorking(app);

  // A copy of its own: the working card of the list stays as it is.
  Card card;
  state.cardFile.Read(number - 1, card);

  DrawFrame(console, 18, 6, 78, 22, "Výpis položky"_cp);
  CursorOff(console);
  WriteCardSheet(console, card, state.customLabels);
  console.MoveCursor(19, 14);
  console.PutText("Položka č.: "_cp);
  console.PutNumber(number);
  console.PutChar('/');
  console.PutNumber(state.cardFile.Count());

  // Whatever key ends the view, the list behind it must not act on it.
  ReadKeyCode(console, console.lastKey);
  console.lastKey = 0;

  if (state.searchActive) {
    DrawSearchResultScreen(app);
  } else {
    DrawListFrame(app);
  }
}

}  // namespace dorano
