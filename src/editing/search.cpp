#include "editing/search.h"

#include <iterator>
#include <optional>
#include <string>

#include "backdrop/list_frame.h"
#include "backdrop/list_window.h"
#include "backdrop/result_frame.h"
#include "backdrop/working_box.h"
#include "editing/search_scan.h"
#include "output/card_export.h"
#include "output/card_view.h"
#include "output/clipboard.h"
#include "platform/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/help_viewer.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

namespace {

struct ModeChoice {
  std::string_view menuLine;  // as wide as the menu's inside
  std::string_view label;     // what the status panel names as searched
};

// In menu order, which is SearchMode order.
constexpr ModeChoice kModes[] = {
    {"  Příjmení     "_cp, "příjmení"_cp},      {"  Jména        "_cp, "jména"_cp},
    {"  Ulice        "_cp, "ulice"_cp},         {"  Města        "_cp, "města"_cp},
    {" -fulltextově- "_cp, "-fulltextově-"_cp},
};
constexpr int kModeCount = static_cast<int>(std::size(kModes));

constexpr int kSearchTextLimit = decltype(AppState::searchText)::kCapacity;

const ModeChoice& ChoiceOf(SearchMode mode) { return kModes[static_cast<int>(mode) - 1]; }

// The menu of search modes; false when it was left with Esc.
bool ChooseMode(App& app, SearchMode& mode) {
  Console& console = app.console;
  ShowHintBar(console, " ↑¤/¤↓¤ pohyb¤  Enter¤ potvrzení¤   Esc¤ storno"_cp);
  DrawFrame(console, 24, 5, 40, 14, "");
  console.SetTextColour(Colour::Cyan);
  console.PutText(" Hledat podle:"_cp);
  RestoreColour(console);
  int selected = 1;
  for (;;) {
    console.MoveCursor(1, 3);
    for (int line = 1; line <= kModeCount; ++line) {
      console.SetTextColour(Colour::White);
      console.SetBackColour(line == selected ? Colour::Brown : Colour::Blue);
      console.PutText(kModes[line - 1].menuLine);
    }
    CursorOff(console);
    const KeyCode pressed = ReadKey(console);
    CursorOn(console);
    switch (pressed) {
      case key::kUp: selected = selected == 1 ? kModeCount : selected - 1; break;
      case key::kDown: selected = selected == kModeCount ? 1 : selected + 1; break;
      case key::kEsc: return false;
      case key::kEnter: mode = static_cast<SearchMode>(selected); return true;
      default: break;
    }
  }
}

// The text input; nothing when it was left with Esc.
std::optional<std::string> EnterSearchText(Console& console) {
  ShowHintBar(console, " Enter¤ potvrzení¤   Esc¤ storno"_cp);
  console.SetBackColour(Colour::Blue);
  DrawFrame(console, 6, 5, 75, 7, "");
  console.PutText(" Vložte hledaný řetězec: "_cp);
  console.SetTextColour(Colour::Yellow);
  console.SetBackColour(Colour::Green);
  console.PutText(std::string(kSearchTextLimit + 2, ' '));
  // Screen column 33, one blank into the green band.
  console.MoveCursor(27, 1);
  return InputLine(console, kSearchTextLimit);
}

void ShowNotFound(App& app) {
  Console& console = app.console;
  DrawWarningFrame(console, 29, 7, 52, 9);
  console.PutText("   Nenalezeno!"_cp);
  PauseOrKey(console, 2000);
}

int32_t HitCount(const AppState& state) { return static_cast<int32_t>(state.searchHits.size()); }

// The card file's 1-based record number of the hit under the cursor.
int32_t SelectedHitRecord(const AppState& state) {
  return state.searchHits[static_cast<std::size_t>(state.currentRecord - 1)] + 1;
}

void DrawHits(App& app) {
  AppState& state = app.state;
  Console& console = app.console;
  RestoreColour(console);
  CursorOff(console);
  KeepSelectionInView(state, HitCount(state));
  DrawListWindow(app, HitCount(state),
                 [&state](int32_t line) { return state.searchHits[static_cast<std::size_t>(line - 1)]; });
}

// The list of hits until Esc; currentRecord, topRecord and bottomRecord hold
// the cursor and the shown lines.
void ShowResultList(App& app) {
  AppState& state = app.state;
  Console& console = app.console;
  DrawResultFrame(app);
  state.currentRecord = 1;
  state.topRecord = 1;
  state.bottomRecord = kListWindowRows;
  KeyCode pressed = 0;
  do {
    DrawHits(app);
    pressed = ReadKey(console);
    CursorOn(console);
    if (MoveSelection(state, pressed, HitCount(state))) continue;
    switch (pressed) {
      case key::kEnter: ShowCard(app, SelectedHitRecord(state), DrawResultFrame); break;
      case key::kCtrlC:
        CopyToClipboard(app, SelectedHitRecord(state));
        DrawResultFrame(app);
        break;
      case key::kCtrlP:
        ExportCard(app, SelectedHitRecord(state));
        DrawResultFrame(app);
        break;
      case key::kF1:
        OpenHelp(console, app.fs, app.programDirectory);
        DrawResultFrame(app);
        break;
      default: break;
    }
  } while (pressed != key::kEsc);
}

}  // namespace

void SearchCards(App& app) {
  AppState& state = app.state;
  Console& console = app.console;
  state.searchHits.clear();
  state.searchActive = false;

  SearchMode mode = SearchMode::Surname;
  if (!ChooseMode(app, mode)) {
    DrawListFrame(app);
    return;
  }
  const std::optional<std::string> text = EnterSearchText(console);
  if (!text) {
    DrawListFrame(app);
    return;
  }
  RestoreColour(console);
  ShowWorking(console);
  state.searchText.Assign(*text);
  if (!ScanCardFile(app, mode)) {
    DrawListFrame(app);
    return;
  }
  state.searchFieldLabel.Assign(ChoiceOf(mode).label);

  if (state.searchHits.empty()) {
    ShowNotFound(app);
    DrawListFrame(app);
    return;
  }
  state.searchActive = true;
  ShowResultList(app);

  state.currentRecord = SelectedHitRecord(state);
  state.searchActive = false;
  DrawListFrame(app);
}

}  // namespace dorano
