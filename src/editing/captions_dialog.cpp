/*
 * Runs a five-line menu in which the captions are edited directly in app.captions, while a copy
 * taken on entry waits for the ways out that drop the changes. The loop in EditCustomLabels
 * redraws the items before it reads a key, so the helpers for the subdialogs need to restore only
 * the frame around them. The captions go to disk through the save item alone; Esc and a confirmed
 * emptying of the card file both end at the restore of the copy.
 */
#include "editing/captions_dialog.h"

#include <optional>
#include <string>

#include "backdrop/list_frame.h"
#include "backdrop/save_error_box.h"
#include "backdrop/status_panel.h"
#include "platform/file_names.h"
#include "store/caption_file.h"
#include "store/card_file_operations.h"
#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

namespace {

// Items 1-3 are the captions.
constexpr int kSaveItem = 4;
// Also the highest item number: Up from item 1 and Down from here wrap round by it, so an item
// added below must take its place.
constexpr int kEmptyFileItem = 5;
constexpr int kCaptionLimit = CustomLabels::value_type::kCapacity;

void DrawDialogScreen(App& app) {
  DrawStatusPanel(app.console, app.calendar, app.file);
  ShowHintBar(app.console, " ↑¤/¤↓¤ Pohyb¤   Enter¤ potvrdit¤   Esc¤ Konec bez uložení"_cp);
  DrawFrame(app.console, 19, 10, 55, 19, "Nastavení vlastních položek"_cp);
}

// Item n's line of 35 characters: its caption right-aligned in 14 columns.
std::string CaptionItemLine(const CustomLabels& captions, int n) {
  const std::string_view caption = captions[static_cast<std::size_t>(n - 1)];
  // The parts add up to 35: 17 for the opening text, 1 for the number, 2 for the colon and blank,
  // 14 for the padded caption and 1 at the end. A caption of 5 characters gets 14 - 5 = 9 blanks.
  // The subtraction is unsigned, so it relies on no caption being longer than the limit.
  return std::string(" Položka Vlastní "_cp) + std::to_string(n) + ": " +
         std::string(static_cast<std::size_t>(kCaptionLimit) - caption.size(), ' ') + std::string(caption) + " ";
}

// The six lines from the frame's second inside row on, each 35 characters,
// so each ends where the next begins.
void DrawItems(Console& console, const CustomLabels& captions, int selected) {
  const auto putLine = [&console](std::string_view line, bool highlighted) {
    console.SetTextColour(Colour::White);
    console.SetBackColour(highlighted ? Colour::Brown : Colour::Blue);
    console.PutText(line);
  };
  console.MoveCursor(1, 2);
  for (int n = 1; n <= 3; ++n) putLine(CaptionItemLine(captions, n), selected == n);
  putLine("      Uložit & Konec               "_cp, selected == kSaveItem);
  // The rule has no item number and is never highlighted, which puts item 5 on the sixth line.
  putLine("-----------------------------------", false);
  putLine("  Smazat všechny karty v souboru   "_cp, selected == kEmptyFileItem);
}

void EditCaption(App& app, int n) {
  Console& console = app.console;
  ShowHintBar(console, " Enter¤ potvrdit¤   Esc¤ storno "_cp);
  RestoreColour(console);
  DrawFrame(console, 20, 15, 60, 17, "");
  console.PutText(std::string(" Vlastní "_cp) + std::to_string(n) + ": ");
  console.SetTextColour(Colour::Yellow);
  console.SetBackColour(Colour::Green);
  // The 14 characters of a caption and a blank on either side.
  console.PutText(std::string(16, ' '));
  // Screen column 34, one blank into the green band.
  console.MoveCursor(14, 1);
  ShortStr<kCaptionLimit>& caption = app.captions[static_cast<std::size_t>(n - 1)];
  const std::optional<std::string> edited = EditLine(console, caption, kCaptionLimit);
  // Removes the input box but draws no items; the loop of EditCustomLabels does that next, by then
  // with the new caption. An input without a result leaves the caption as it was.
  DrawDialogScreen(app);
  if (edited) caption.Assign(*edited);
}

// Asks before emptying the card file; true when it was emptied.
bool EmptyCardFileConfirmed(App& app) {
  Console& console = app.console;
  ShowHintBar(console, " A¤no  ¤N¤e"_cp);
  DrawWarningFrame(console, 5, 12, 75, 14);
  console.PutText(" Opravdu smazat obsah souboru "_cp);
  console.PutText(app.file.name);
  console.PutText(" (nelze vrátit) (A/N) ?"_cp);
  if (!AskYesNo(console)) {
    DrawDialogScreen(app);
    return false;
  }
  EmptyCardFile(app.file.cards);
  CommitShowingError(console, app.file.cards);
  // The screen is not redrawn here, unlike after a refusal, because the caller leaves the dialog
  // and draws the list frame.
  return true;
}

void ShowCaptionSaveError(Console& console) {
  DrawWarningFrame(console, 15, 12, 65, 16, "CHYBA!");
  console.NewLine();
  console.PutText(" Chyba zápisu na disk, nastavení nelze uložit."_cp);
  PauseOrKey(console, 2000);
}

}  // namespace

void EditCustomLabels(App& app) {
  Console& console = app.console;
  // A copy by value, taken before the first edit, since EditCaption writes straight into
  // app.captions.
  const CustomLabels backup = app.captions;
  int selected = 1;
  DrawDialogScreen(app);
  for (;;) {
    DrawItems(console, app.captions, selected);
    CursorOff(console);
    const KeyCode pressed = ReadKey(console);
    CursorOn(console);
    if (pressed == key::kUp) {
      selected = selected == 1 ? kEmptyFileItem : selected - 1;
    } else if (pressed == key::kDown) {
      selected = selected == kEmptyFileItem ? 1 : selected + 1;
    } else if (pressed == key::kEsc) {
      break;
    } else if (pressed == key::kEnter) {
      if (selected == kSaveItem) {
        if (SaveCaptions(app.fs, SystemFileName(app.file.name.view()), app.captions) != 0)
          ShowCaptionSaveError(console);
        DrawListFrame(console, app.calendar, app.file);
        // Returning here bypasses the restore below, so the new captions stay in memory, even
        // after the error box.
        return;
      }
      if (selected == kEmptyFileItem) {
        if (EmptyCardFileConfirmed(app)) break;
      } else {
        EditCaption(app, selected);
      }
    }
  }
  // Esc and the emptied file both drop the captions changed here; the
  // emptied file keeps the captions its caption file holds.
  app.captions = backup;
  DrawListFrame(console, app.calendar, app.file);
}

}  // namespace dorano
