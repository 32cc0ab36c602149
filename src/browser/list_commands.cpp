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

// The list screen, drawn again over whatever a command drew.
void DrawList(App& app) { DrawListFrame(app.console, app.calendar, app.file); }

// A full file is refused before the form opens, so that no typing is lost.
void AddCard(Console& console, OpenCardFile& file, const CustomLabels& captions) {
  if (CardFileFull(file.cards)) return ShowCardLimitBox(console);
  ShowWorking(console);
  if (const std::optional<Card> added = EditCard(console, captions, Card{})) {
    const Insertion insertion = InsertCardSorted(file.cards, *added);
    if (insertion.refused) return ShowCardLimitBox(console);
    file.window.current = insertion.place;
    CommitShowingError(console, file.cards);
  }
}

// An edited card is taken out and inserted again, so that it moves to the
// place its possibly changed key belongs.
void EditSelectedCard(Console& console, OpenCardFile& file, const CustomLabels& captions) {
  ShowWorking(console);
  Card card;
  int32_t& current = file.window.current;
  file.cards.Read(current - 1, card);
  if (const std::optional<Card> edited = EditCard(console, captions, card)) {
    current = ReplaceCardSorted(file.cards, current - 1, *edited);
    CommitShowingError(console, file.cards);
  }
}

void DeleteSelectedCard(Console& console, OpenCardFile& file) {
  DrawQuestionFrame(console, 20, 8, 59, 10);
  console.PutText(" Opravdu smazat záznam? (A/N) "_cp);
  if (!AskYesNo(console)) return;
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
      OpenHelp(console, app.fs, app.programDirectory);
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
