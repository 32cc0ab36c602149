#include "browser/list_commands.h"

#include <functional>
#include <optional>
#include <string>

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

// Runs the form on card until what it gives back is stored or given up. A
// save that fails before its rename leaves the file as it was, so the form
// comes back after the error box with what was typed: F2 tries again, Esc
// gives the card up. stage stages the typed card and returns its 1-based
// place, or nothing where it was refused. The place once stored.
std::optional<int32_t> StoreTypedCard(App& app, const Card& card,
                                      const std::function<std::optional<int32_t>(const Card&)>& stage) {
  AppState& state = app.state;
  const std::string title = CardFormTitle(card);
  Card typed = card;
  for (;;) {
    const std::optional<Card> edited = EditCard(app.console, state.customLabels, title, typed);
    if (!edited) return std::nullopt;
    const std::optional<int32_t> place = stage(*edited);
    if (!place) return std::nullopt;
    if (CommitShowingError(app.console, state.cardFile)) return place;
    typed = *edited;
  }
}

// A full file is refused before the form opens, so that no typing is lost.
void AddCard(App& app) {
  AppState& state = app.state;
  if (CardFileFull(state.cardFile)) return ShowCardLimitBox(app);
  ShowWorking(app.console);
  bool refused = false;
  const std::optional<int32_t> place = StoreTypedCard(app, Card{}, [&](const Card& added) -> std::optional<int32_t> {
    const Insertion insertion = InsertCardSorted(state.cardFile, added);
    refused = insertion.refused;
    if (refused) return std::nullopt;
    return insertion.place;
  });
  if (refused) return ShowCardLimitBox(app);
  if (place) {
    state.currentRecord = *place;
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
  const std::optional<int32_t> place = StoreTypedCard(app, card, [&](const Card& edited) -> std::optional<int32_t> {
    return ReplaceCardSorted(state.cardFile, state.currentRecord - 1, edited);
  });
  if (place) state.currentRecord = *place;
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
