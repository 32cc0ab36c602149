#include "browser/list_commands.h"

#include <functional>
#include <optional>
#include <string>

#include "backdrop/list_frame.h"
#include "backdrop/save_error_box.h"
#include "backdrop/working_box.h"
#include "browser/shown_card.h"
#include "editing/captions_dialog.h"
#include "editing/card_form.h"
#include "editing/search.h"
#include "output/card_export.h"
#include "output/card_limit_box.h"
#include "output/card_view.h"
#include "output/clipboard.h"
#include "store/card_file_operations.h"
#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/help_viewer.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {
namespace {

using namespace literals;

// The help text's section on the card list, where F1 in the list opens it.
constexpr std::string_view kCardListHelpHeading = " SEZNAM KARET"_cp;

// The list screen, drawn again over whatever a command drew.
void DrawList(App& app) { DrawListFrame(app.console, app.calendar, app.file); }

// Runs the form on card until what it gives back is stored or given up. A
// save that fails before its rename leaves the file as it was, so the form
// comes back after the error box with what was typed: F2 tries again, Esc
// gives the card up. stage stages the typed card and returns its 1-based
// place, or nothing where it was refused. The place once stored.
std::optional<int32_t> StoreTypedCard(Console& console, CardFile& cards, const CustomLabels& captions, const Card& card,
                                      const std::function<std::optional<int32_t>(const Card&)>& stage) {
  const std::string title = CardFormTitle(card);
  Card typed = card;
  for (;;) {
    const std::optional<Card> edited = EditCard(console, captions, title, typed);
    if (!edited) return std::nullopt;
    const std::optional<int32_t> place = stage(*edited);
    if (!place) return std::nullopt;
    if (CommitShowingError(console, cards)) return place;
    typed = *edited;
  }
}

// A full file is refused before the form opens, so that no typing is lost.
void AddCard(Console& console, OpenCardFile& file, const CustomLabels& captions) {
  if (CardFileFull(file.cards)) return ShowCardLimitBox(console);
  ShowWorking(console);
  bool refused = false;
  const std::optional<int32_t> place =
      StoreTypedCard(console, file.cards, captions, Card{}, [&](const Card& added) -> std::optional<int32_t> {
        const Insertion insertion = InsertCardSorted(file.cards, added);
        refused = insertion.refused;
        if (refused) return std::nullopt;
        return insertion.place;
      });
  if (refused) return ShowCardLimitBox(console);
  if (place) file.window.current = *place;
}

// An edited card is taken out and inserted again, so that it moves to the
// place its possibly changed key belongs.
void EditSelectedCard(Console& console, OpenCardFile& file, const CustomLabels& captions) {
  ShowWorking(console);
  Card card;
  int32_t& current = file.window.current;
  file.cards.Read(current - 1, card);
  const std::optional<int32_t> place =
      StoreTypedCard(console, file.cards, captions, card, [&](const Card& edited) -> std::optional<int32_t> {
        if (!SelectedCardStillShown(console, file)) return std::nullopt;
        return ReplaceCardSorted(file.cards, current - 1, edited);
      });
  if (place) current = *place;
}

void DeleteSelectedCard(Console& console, OpenCardFile& file) {
  DrawQuestionFrame(console, 20, 8, 59, 10);
  console.PutText(" Opravdu smazat záznam? (A/N) "_cp);
  if (!AskYesNo(console) || !SelectedCardStillShown(console, file)) return;
  ShowWorking(console);
  int32_t& current = file.window.current;
  DeleteCardAt(file.cards, current - 1);
  // The card that followed the deleted one is selected, or the new last one.
  const int32_t count = file.cards.Count();
  if (current < 1) current = 1;
  if (current > count) current = count;
  CommitShowingError(console, file.cards);
}

}  // namespace

void RunListCommand(App& app, KeyCode pressed, int32_t count) {
  Console& console = app.console;
  OpenCardFile& file = app.file;
  const int32_t current = file.window.current;
  const bool hasCards = count > 0;
  const bool writable = !file.readOnly;
  switch (pressed) {
    case key::kEnter:
      if (!hasCards) break;
      ShowCard(console, file.cards, app.captions, current);
      DrawList(app);
      break;
    case key::kF1:
      OpenHelp(console, app.fs, app.programDirectory, kCardListHelpHeading);
      DrawList(app);
      break;
    case key::kF2:
      if (!writable) break;
      AddCard(console, file, app.captions);
      DrawList(app);
      break;
    case key::kF3:
      if (!hasCards || !writable) break;
      EditSelectedCard(console, file, app.captions);
      DrawList(app);
      break;
    case key::kF4:
      if (!hasCards || !writable) break;
      DeleteSelectedCard(console, file);
      DrawList(app);
      RestoreColour(console);
      CursorOff(console);
      break;
    case key::kF6:
      if (hasCards) SearchCards(app);
      break;
    case key::kF10:
      if (writable) EditCustomLabels(app);
      break;
    case key::kCtrlC:
      if (!hasCards) break;
      CopyToClipboard(console, file.cards, app.clipboard, current);
      DrawList(app);
      break;
    case key::kCtrlV:
      // A card copied from a file made elsewhere may lack a surname; such a
      // card is shown by the clipboard's view but never pasted.
      if (!writable || !app.clipboard || app.clipboard->surname.empty()) break;
      PasteClipboard(console, file, *app.clipboard);
      DrawList(app);
      break;
    case key::kCtrlP:
      if (!hasCards) break;
      ExportCard(app, current);
      DrawList(app);
      break;
    default: break;
  }
}

}  // namespace dorano
