#include "browser/list_commands.h"

#include <optional>

#include "backdrop/list_frame.h"
#include "backdrop/working_box.h"
#include "editing/captions_dialog.h"
#include "editing/card_form.h"
#include "editing/search.h"
#include "output/card_export.h"
#include "output/card_limit_box.h"
#include "output/card_view.h"
#include "output/clipboard.h"
#include "output/save_error_box.h"
#include "platform/cp852.h"
#include "store/card_file_operations.h"
#include "toolkit/frames.h"
#include "toolkit/help_viewer.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {
namespace {

using namespace literals;

void ShowHelp(App& app) {
  OpenHelp(app.console, app.fs, app.programDirectory);
  DrawListFrame(app);
}

// A full file is refused before the form opens, so that no typing is lost.
void AddCard(App& app) {
  AppState& state = app.state;
  if (CardFileFull(state.cardFile)) return ShowCardLimitBox(app);
  ShowWorking(app.console);
  if (const std::optional<Card> added = EditCard(app.console, state.customLabels, Card{})) {
    const Insertion insertion = InsertCardSorted(state.cardFile, *added);
    if (insertion.refused) return ShowCardLimitBox(app);
    state.currentRecord = insertion.place;
    CommitShowingError(app.console, state.cardFile);
    state.searchActive = false;
  }
  DrawListFrame(app);
}

// An edited card is taken out and inserted again, so that it moves to the
// place its possibly changed key belongs.
void EditSelectedCard(App& app) {
  AppState& state = app.state;
  ShowWorking(app.console);
  Card card;
  state.cardFile.Read(state.currentRecord - 1, card);
  if (const std::optional<Card> edited = EditCard(app.console, state.customLabels, card)) {
    state.currentRecord = ReplaceCardSorted(state.cardFile, state.currentRecord - 1, *edited);
    CommitShowingError(app.console, state.cardFile);
  }
  state.searchActive = false;
  DrawListFrame(app);
}

void DeleteSelectedCard(App& app) {
  Console& console = app.console;
  AppState& state = app.state;
  DrawQuestionFrame(console, 20, 8, 59, 10);
  console.PutText(" Opravdu smazat záznam? (A/N) "_cp);
  if (AskYesNo(console)) {
    ShowWorking(app.console);
    DeleteCardAt(state.cardFile, state.currentRecord - 1);
    // The card that followed the deleted one is selected, or the new last one.
    const int32_t count = state.cardFile.Count();
    if (state.currentRecord < 1) state.currentRecord = 1;
    if (state.currentRecord > count) state.currentRecord = count;
    state.searchActive = false;
    CommitShowingError(console, state.cardFile);
  }
  DrawListFrame(app);
  RestoreColour(console);
  CursorOff(console);
}

}  // namespace

void RunListCommand(App& app, KeyCode pressed, int32_t count) {
  AppState& state = app.state;
  const bool hasCards = count > 0;
  const bool writable = !state.readOnly;
  switch (pressed) {
    case key::kEnter:
      if (hasCards) ShowCard(app, state.currentRecord, DrawListFrame);
      break;
    case key::kF1: ShowHelp(app); break;
    case key::kF2:
      if (writable) AddCard(app);
      break;
    case key::kF3:
      if (hasCards && writable) EditSelectedCard(app);
      break;
    case key::kF4:
      if (hasCards && writable) DeleteSelectedCard(app);
      break;
    case key::kF6:
      if (hasCards) SearchCards(app);
      break;
    case key::kF10:
      if (writable) EditCustomLabels(app);
      break;
    case key::kCtrlC:
      if (hasCards) CopyToClipboard(app, state.currentRecord);
      break;
    case key::kCtrlV:
      if (writable && !state.clipboardCard.surname.empty()) PasteClipboard(app);
      break;
    case key::kCtrlP:
      if (hasCards) {
        ExportCard(app, state.currentRecord);
        DrawListFrame(app);
      }
      break;
    default: break;
  }
}

}  // namespace dorano
