#include "output/clipboard.h"

#include "backdrop/list_frame.h"
#include "backdrop/working_box.h"
#include "output/card_limit_box.h"
#include "output/card_sheet.h"
#include "output/save_error_box.h"
#include "platform/cp852.h"
#include "store/card_file_operations.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

void CopyToClipboard(App& app, int32_t number) {
  AppState& state = app.state;
  ShowWorking(app.console);
  state.cardFile.Read(number - 1, state.clipboardCard);
  state.clipboardFull = true;
  // Keeps the working box in sight for a moment, so the copy is noticed.
  PauseOrKey(app.console, 500);
  DrawListFrame(app);
}

void PasteClipboard(App& app) {
  AppState& state = app.state;
  // Staged before the working box is drawn: a full file is refused with the
  // limit box alone.
  const Insertion insertion = InsertCardSorted(state.cardFile, state.clipboardCard);
  if (insertion.refused) return ShowCardLimitBox(app);
  ShowWorking(app.console);
  state.currentRecord = insertion.place;
  CommitShowingError(app.console, state.cardFile);
  // The hits of a search no longer describe the file.
  state.searchActive = false;
  DrawListFrame(app);
}

void ShowClipboard(App& app) {
  Console& console = app.console;
  AppState& state = app.state;
  ShowContinueBar(console);
  RestoreColour(console);
  DrawFrame(console, 18, 6, 78, 22, "Výpis schránky"_cp);
  CursorOff(console);
  if (state.clipboardFull) {
    WriteCardSheet(console, state.clipboardCard, state.customLabels);
  } else {
    console.MoveCursor(16, 5);
    console.SetTextColour(Colour::LightRed);
    console.PutText("( P R Á Z D N Á ! ! ! )"_cp);
  }
  ReadKey(console);
}

}  // namespace dorano
