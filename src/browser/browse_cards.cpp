#include "browser/browse_cards.h"

#include "backdrop/list_frame.h"
#include "backdrop/list_window.h"
#include "browser/card_opening.h"
#include "browser/list_commands.h"
#include "output/save_error_box.h"
#include "store/caption_file.h"
#include "store/history.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

// The list loop: draw, wait for a key, carry out its command, until Esc.
void RunCardList(App& app) {
  Console& console = app.console;
  AppState& state = app.state;
  KeyCode pressed = 0;
  do {
    RestoreColour(console);
    CursorOff(console);
    try {
      const int32_t count = state.cardFile.Count();
      KeepSelectionInView(state, count);
      DrawListWindow(app, count, [](int32_t line) { return line - 1; });
      pressed = ReadKey(console);
      CursorOn(console);
      if (!MoveSelection(state, pressed, count)) RunListCommand(app, pressed, count);
    } catch (const CardFileShrank&) {
      // Another program cut the file since its cards were counted: the list
      // starts again from what the file holds now, over whatever screen the
      // read interrupted.
      state.searchActive = false;
      state.searchHits.clear();
      DrawListFrame(app);
    }
  } while (pressed != key::kEsc);
}

// Every change was flushed when it was made, so closing writes nothing; a
// failed close is still reported.
void LeaveCardList(App& app) {
  Console& console = app.console;
  console.SetWindow(1, 1, Screen::kColumns, Screen::kRows);
  RestoreColour(console);
  if (app.state.cardFile.Close() != 0) ShowSaveError(console);
}

}  // namespace

void BrowseCards(App& app) {
  AppState& state = app.state;
  if (!OpenListedCardFile(app)) return;
  RememberFile(state.history, state.cardFileName);
  state.customLabels = LoadCaptions(app.fs, state.cardFileName);
  state.searchActive = false;
  DrawListFrame(app);
  state.currentRecord = 1;
  state.topRecord = 1;
  state.bottomRecord = kListWindowRows;
  RunCardList(app);
  LeaveCardList(app);
}

}  // namespace dorano
