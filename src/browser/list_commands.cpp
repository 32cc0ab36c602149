#include "browser/list_commands.h"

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
  app.console.lastKey = 0;
}

// A full file is refused before the form opens, so that no typing is lost.
void AddCard(App& app) {
  AppState& state = app.state;
  if (CardFileFull(state.cardFile)) return ShowCardLimitBox(app);
  ShowWorking(app);
  state.currentCard = Card{};
  EditCard(app);
  // The form gives back an empty card when it was left without saving.
  if (!state.currentCard.surname.empty()) {
    const Insertion insertion = InsertCardSorted(state.cardFile, state.currentCard);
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
  ShowWorking(app);
  state.cardFile.Read(state.currentRecord - 1, state.currentCard);
  EditCard(app);
  if (state.cardSaved) {
    state.currentRecord = ReplaceCardSorted(state.cardFile, state.currentRecord - 1, state.currentCard);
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
    ShowWorking(app);
    DeleteCardAt(state.cardFile, state.currentRecord - 1);
    // The card that followed the deleted one is selected, or the new last one.
    const int32_t count = state.cardFile.Count();
    if (state.currentRecord < 1) state.currentRecord = 1;
    if (state.currentRecord > count) state.currentRecord = count;
    state.searchActive = false;
    CommitShowingError(console, state.cardFile);
  }
  // An Esc answer must not also leave the list.
  console.lastKey = 0;
  DrawListFrame(app);
  RestoreColour(console);
  CursorOff(console);
}

}  // namespace

void RunListCommand(App& app, int32_t count) {
  AppState& state = app.state;
  const bool hasCards = count > 0;
  const bool writable = !state.readOnly;
  switch (app.console.lastKey) {
    case key::kEnter:
      if (hasCards) ShowCard(app, state.currentRecord);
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
      if (hasCards) {
        SearchCards(app);
        app.console.lastKey = 0;
      }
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
