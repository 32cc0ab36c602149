#include "browser/browse_cards.h"

#include <optional>

#include "backdrop/list_frame.h"
#include "backdrop/list_window.h"
#include "backdrop/save_error_box.h"
#include "browser/card_opening.h"
#include "browser/list_commands.h"
#include "browser/shown_card.h"
#include "browser/typed_jump.h"
#include "platform/file_names.h"
#include "store/caption_file.h"
#include "store/history.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

// The list loop: draw, wait for a key, carry out its command, until Esc.
void RunCardList(App& app) {
  Console& console = app.console;
  OpenCardFile& file = app.file;
  KeyCode pressed = 0;
  do {
    try {
      const int32_t count = file.cards.Count();
      const auto drawList = [&console, &file, count] {
        RestoreColour(console);
        CursorOff(console);
        KeepSelectionInView(file.window, count);
        DrawListWindow(console, file, count, [](int32_t line) { return line - 1; });
        NoteShownCard(file);
      };
      drawList();
      pressed = ReadKey(console);
      CursorOn(console);
      if (StartsTypedJump(pressed)) {
        const std::optional<KeyCode> ending = TypeToJump(console, file, pressed, drawList);
        if (!ending) continue;
        pressed = *ending;
        CursorOn(console);
      }
      if (!MoveSelection(file.window, pressed, count) && !MoveToListEnd(file.window, pressed, count))
        RunListCommand(app, pressed, count);
    } catch (const CardFileShrank&) {
      // Another program cut the file since its cards were counted: the list
      // starts again from what the file holds now, over whatever screen the
      // read interrupted.
      DrawListFrame(console, app.calendar, file);
    }
  } while (pressed != key::kEsc);
}

// Every change was flushed when it was made, so closing writes nothing; a
// failed close is still reported.
void LeaveCardList(Console& console, CardFile& cards) {
  console.SetWindow(1, 1, Screen::kColumns, Screen::kRows);
  RestoreColour(console);
  if (cards.Close() != 0) ShowSaveError(console);
}

}  // namespace

void BrowseCards(App& app) {
  OpenCardFile& file = app.file;
  if (!OpenListedCardFile(app.console, app.fs, file)) return;
  RememberFile(app.history, file.name);
  app.captions = LoadCaptions(app.fs, SystemFileName(file.name.view()));
  DrawListFrame(app.console, app.calendar, file);
  file.window = ListWindow{.current = 1, .top = 1, .bottom = kListWindowRows};
  RunCardList(app);
  LeaveCardList(app.console, file.cards);
}

}  // namespace dorano
