/*
 * Runs one session of the screens, from banner to farewell. RunMainProgram passes the same App to
 * each stage: it loads the history, browses the card file named by the first argument or else
 * shows the INFO box, then stays in the main menu. The history is saved once the menu returns. The
 * farewell is drawn last because the caller copies the console's grid on return and prints it
 * again as plain text.
 */
#include "shell/main_program.h"

#include "backdrop/status_panel.h"
#include "browser/browse_cards.h"
#include "platform/fatal_error.h"
#include "platform/file_names.h"
#include "platform/program_version.h"
#include "shell/main_menu.h"
#include "store/history.h"
#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using namespace dorano::literals;

constexpr uint16_t kStartPauseMs = 500;
constexpr uint16_t kFarewellPauseMs = 500;

// One line on the console as the program found it, before anything is drawn.
void WriteBanner(Console& console) {
  console.NewLine();
  console.PutText("      Program Dorano  verze "_cp);
  console.PutText(kProgramVersion);
  console.PutText("  - vaše kontakty v pořádku"_cp);
  console.NewLine();
}

// Stays until Enter; every other key, Esc included, is ignored.
void ShowInfoBox(App& app) {
  Console& console = app.console;
  DrawStatusPanel(console, app.calendar, app.file);
  ShowHintBar(console, " Enter¤ zavřít"_cp);
  console.SetTextColour(Colour::LightGreen);
  DrawFrame(console, 20, 10, 60, 15, "INFO");
  console.PutText("     Dorano,  verze "_cp);
  console.PutText(kProgramVersion);
  console.MoveCursor(1, 2);
  console.PutText("    kontakty vždy po ruce a v pořádku"_cp);
  console.SetTextColour(Colour::LightGray);
  console.MoveCursor(1, 4);
  console.PutText("       program na správu kontaktů"_cp);
  CursorOff(console);
  while (ReadKey(console) != key::kEnter) {
  }
}

// The last screen, in the colours the screen had before the program started.
void ShowFarewell(Console& console, uint8_t startupAttr) {
  console.currentAttr = startupAttr;
  // Back to the whole screen, so that the clearing is not confined to a smaller window an earlier
  // screen may have left.
  console.SetWindow(1, 1, Screen::kColumns, Screen::kRows);
  console.ClearWindow();
  console.PutText("Dorano - ať vaše kontakty zůstanou v pořádku."_cp);
  console.NewLine();
  console.NewLine();
  console.MoveCursor(30, console.CursorY());
  console.PutText("NASHLEDANOU!");
  console.NewLine();
  console.DelayMs(kFarewellPauseMs);
}

}  // namespace

// The conversion comes before the cut, so the 12 characters count CP852 bytes, where "á" takes one
// byte and not two as in UTF-8.
FileName CommandLineFileName(const std::string& argument) { return FileName(Cp852FromUtf8(argument)); }

// RunDorano asks this before the terminal is opened and ends with a usage error when it is false.
bool CommandLineFileNameFits(const std::string& argument) { return ShownFileName(argument).has_value(); }

int RunMainProgram(App& app, const std::vector<std::string>& args) {
  Console& console = app.console;
  app.file.name.Clear();
  // Must be read before the colours are set below, or the farewell would come out in the program's
  // own.
  const uint8_t startupAttr = console.currentAttr;
  WriteBanner(console);
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Blue);
  SaveColour(console);
  app.history = LoadHistory(app.fs, kHistoryFileName);
  console.DelayMs(kStartPauseMs);

  if (!args.empty()) {
    // The name is still empty here, so the panel is drawn without its file box.
    DrawStatusPanel(console, app.calendar, app.file);
    app.file.name = CommandLineFileName(args.front());
    BrowseCards(app);
    ResetAfterCardFileScreen(app);
  } else {
    ShowInfoBox(app);
  }
  MainMenu(app);

  // A failed save ends the program here, without the farewell.
  if (const int error = SaveHistory(app.fs, kHistoryFileName, app.history))
    ThrowFatal(error, "zápis", kHistoryFileName);
  ShowFarewell(console, startupAttr);
  return 0;
}

}  // namespace dorano
