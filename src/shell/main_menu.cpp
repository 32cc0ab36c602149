#include "shell/main_menu.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "backdrop/status_panel.h"
#include "browser/browse_cards.h"
#include "output/clipboard.h"
#include "shell/file_chooser.h"
#include "shell/file_deletion.h"
#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/help_viewer.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {
namespace {

using namespace dorano::literals;

// Each row is exactly as wide as the frame's inside, so writing one moves the
// cursor to the start of the next.
constexpr std::array<std::string_view, 5> kFixedRows = {
    " Otevřít nebo vytvořit soubor ... "_cp, " Smazat existující soubor ...     "_cp,
    " Zobrazit obsah schránky          "_cp, " Nápověda                         "_cp,
    "       KONEC                      "_cp,
};
constexpr int kFixedRowCount = static_cast<int>(kFixedRows.size());
constexpr std::string_view kSeparator = "----------------------------------";
constexpr int kMaxHistoryRows = 3;
constexpr Colour kHighlight = Colour::Brown;
constexpr Colour kPlain = Colour::Blue;

enum FixedRow { kOpenFile = 1, kDeleteFile, kClipboard, kHelp, kQuit };

// A count byte above 3 read from a damaged history file never makes the menu
// offer more rows than there are entries.
int HistoryRows(const History& history) { return std::min<int>(history.count, kMaxHistoryRows); }

void RedrawMenu(App& app) {
  Console& console = app.console;
  DrawStatusPanel(console, app.calendar, app.file);
  ShowHintBar(console, " Enter¤ potvrdit  ¤Esc¤ konec¤  1¤ až ¤3¤ historie"_cp);
  RestoreColour(console);
  DrawFrame(console, 5, 2, 40, 11 + HistoryRows(app.history), "Hlavní nabídka"_cp);
}

void SetRowBackground(Console& console, int selection, int row) {
  console.SetBackColour(selection == row ? kHighlight : kPlain);
}

void WriteHistoryRow(Console& console, int number, const FileName& name) {
  console.PutChar(' ');
  console.PutNumber(number);
  console.PutText(". ");
  console.PutText(name, static_cast<int>(FileName::kCapacity));
  console.PutText("                  ");
}

void DrawMenuRows(Console& console, const History& history, int selection) {
  console.MoveCursor(1, 2);
  for (int row = 1; row <= kFixedRowCount; ++row) {
    SetRowBackground(console, selection, row);
    console.PutText(kFixedRows[row - 1]);
  }
  RestoreColour(console);
  console.PutText(kSeparator);
  // The colour is left as the last history row set it: the help frame, drawn
  // in the current colour, shows brown when that row is selected.
  for (int k = 1; k <= kMaxHistoryRows; ++k) {
    SetRowBackground(console, selection, kFixedRowCount + k);
    if (HistoryRows(history) >= k) WriteHistoryRow(console, k, history.names[k - 1]);
  }
}

void ShowHelpScreen(App& app) {
  OpenHelp(app.console, app.fs, app.programDirectory);
  RedrawMenu(app);
}

void OpenHistoryEntry(App& app, int entry, int& selection) {
  // An empty row (an entry the history would not take) opens nothing.
  if (app.history.names[entry - 1].empty()) return;
  app.file.name = app.history.names[entry - 1];
  BrowseCards(app);
  ResetAfterCardFileScreen(app);
  RedrawMenu(app);
  // BrowseCards put the file it opened at the front: row 6.
  selection = kFixedRowCount + 1;
}

// Runs the fixed row's action; true when it was the quit, answered yes.
bool RunFixedRow(App& app, int row) {
  switch (row) {
    case kOpenFile:
      ChooseCardFile(app);
      ResetAfterCardFileScreen(app);
      RedrawMenu(app);
      break;
    case kDeleteFile:
      DeleteCardFileDialog(app);
      RedrawMenu(app);
      break;
    case kClipboard:
      ShowClipboard(app.console, app.clipboard, app.captions);
      RedrawMenu(app);
      break;
    case kHelp: ShowHelpScreen(app); break;
    case kQuit: return ConfirmQuit(app);
  }
  return false;
}

}  // namespace

void ResetAfterCardFileScreen(App& app) { app.file.name.Clear(); }

bool ConfirmQuit(App& app) {
  Console& console = app.console;
  DrawWarningFrame(console, 23, 13, 57, 15);
  console.PutText(" Opravdu chcete skončit (A/N)? "_cp);
  const bool yes = AskYesNo(console);
  RedrawMenu(app);
  return yes;
}

void MainMenu(App& app) {
  Console& console = app.console;
  RedrawMenu(app);
  int selection = 1;
  for (;;) {
    const int rowCount = HistoryRows(app.history) + kFixedRowCount;
    DrawMenuRows(console, app.history, selection);
    CursorOff(console);
    const KeyCode pressed = ReadKey(console);
    CursorOn(console);

    if (pressed == key::kUp) {
      selection = selection == 1 ? rowCount : selection - 1;
    } else if (pressed == key::kDown) {
      selection = selection >= rowCount ? 1 : selection + 1;
    } else if (pressed == key::kEsc) {
      if (ConfirmQuit(app)) return;
    } else if (pressed == key::kF1) {
      ShowHelpScreen(app);
    } else if (pressed >= '1' && pressed <= '3') {
      const int entry = pressed - '0';
      if (HistoryRows(app.history) >= entry) OpenHistoryEntry(app, entry, selection);
    } else if (pressed == key::kEnter) {
      if (selection > kFixedRowCount) {
        OpenHistoryEntry(app, selection - kFixedRowCount, selection);
      } else if (RunFixedRow(app, selection)) {
        return;
      }
    }
  }
}

}  // namespace dorano
