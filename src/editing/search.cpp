/*
 * Leads a search from the choice of mode and the text input through the scan to a list of hits,
 * and ends back in the card list. Leaving either input early returns to the list with its cursor
 * untouched. The scan yields 0-based record indexes, while the cards are shown, copied and
 * exported by 1-based record numbers. The result list borrows the card list's window, so while it
 * runs window.current counts hits, and SearchCards has to turn it into a record number before the
 * card list is drawn again.
 */
#include "editing/search.h"

#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backdrop/list_frame.h"
#include "backdrop/list_window.h"
#include "backdrop/result_frame.h"
#include "backdrop/search_state.h"
#include "backdrop/working_box.h"
#include "editing/search_scan.h"
#include "output/card_export.h"
#include "output/card_view.h"
#include "output/clipboard.h"
#include "text/cp852.h"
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

// Taken from the field that stores the text, so whatever the input accepts fits into SearchState
// without being cut.
constexpr int kSearchTextLimit = decltype(SearchState::text)::kCapacity;

// The modes count from 1 and the table from 0, so mode 1 is kModes[0]. ChooseMode relies on the
// same numbering when it casts the menu line to a mode; a new mode needs its row at the matching
// place.
const ModeChoice& ChoiceOf(SearchMode mode) { return kModes[static_cast<int>(mode) - 1]; }

// The menu of search modes; false when it was left with Esc.
bool ChooseMode(Console& console, SearchMode& mode) {
  ShowHintBar(console, " ↑¤/¤↓¤ pohyb¤  Enter¤ potvrzení¤   Esc¤ storno"_cp);
  DrawFrame(console, 24, 5, 40, 14, "");
  console.SetTextColour(Colour::Cyan);
  console.PutText(" Hledat podle:"_cp);
  RestoreColour(console);
  int selected = 1;
  for (;;) {
    // Each menu line fills the 15 columns inside the frame, so the next one starts on the
    // following row without a line break. The cursor goes back to the third row for every redraw,
    // below the heading.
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
  // The two extra blanks are the margins on either side of the longest text.
  console.PutText(std::string(kSearchTextLimit + 2, ' '));
  // Screen column 33, one blank into the green band.
  console.MoveCursor(27, 1);
  return InputLine(console, kSearchTextLimit);
}

void ShowNotFound(Console& console) {
  DrawWarningFrame(console, 29, 7, 52, 9);
  console.PutText("   Nenalezeno!"_cp);
  PauseOrKey(console, 2000);
}

int32_t HitCount(const SearchState& search) { return static_cast<int32_t>(search.hits.size()); }

// The card file's 1-based record number of the hit under the cursor.
int32_t SelectedHitRecord(const SearchState& search, const ListWindow& window) {
  return search.hits[static_cast<std::size_t>(window.current - 1)] + 1;
}

void DrawHits(App& app, const SearchState& search) {
  Console& console = app.console;
  RestoreColour(console);
  CursorOff(console);
  // Has to come before the drawing, since a key may have moved the cursor beyond the rows shown.
  KeepSelectionInView(app.file.window, HitCount(search));
  DrawListWindow(console, app.file, HitCount(search),
                 [&search](int32_t line) { return search.hits[static_cast<std::size_t>(line - 1)]; });
}

// The list of hits until Esc. It moves the card list's own window, so the
// card list comes back with the rows the result list showed last.
void ShowResultList(App& app, const SearchState& search) {
  Console& console = app.console;
  ListWindow& window = app.file.window;
  const auto drawScreen = [&app, &search] { DrawResultFrame(app.console, app.calendar, app.file, search); };
  drawScreen();
  // The card list's position is given up here: from now on the window's numbers are lines of the
  // hit list.
  window = ListWindow{.current = 1, .top = 1, .bottom = kListWindowRows};
  KeyCode pressed = 0;
  do {
    DrawHits(app, search);
    pressed = ReadKey(console);
    CursorOn(console);
    // A handled movement key needs only the rows drawn again, at the top of the loop. The actions
    // below cover the screen and therefore redraw the whole frame first.
    if (MoveSelection(window, pressed, HitCount(search)) || MoveToListEnd(window, pressed, HitCount(search))) continue;
    switch (pressed) {
      case key::kEnter:
        ShowCard(console, app.file.cards, app.captions, SelectedHitRecord(search, window));
        drawScreen();
        break;
      case key::kCtrlC:
        CopyToClipboard(console, app.file.cards, app.clipboard, SelectedHitRecord(search, window));
        drawScreen();
        break;
      case key::kCtrlP:
        ExportCard(app, SelectedHitRecord(search, window));
        drawScreen();
        break;
      case key::kF1:
        OpenHelp(console, app.fs, app.programDirectory);
        drawScreen();
        break;
      default: break;
    }
  } while (pressed != key::kEsc);
}

}  // namespace

void SearchCards(App& app) {
  Console& console = app.console;
  const auto drawList = [&app] { DrawListFrame(app.console, app.calendar, app.file); };

  SearchMode mode = SearchMode::Surname;
  if (!ChooseMode(console, mode)) return drawList();
  const std::optional<std::string> text = EnterSearchText(console);
  if (!text) return drawList();
  RestoreColour(console);
  ShowWorking(console);
  SearchState search;
  search.text.Assign(*text);
  std::optional<std::vector<int32_t>> hits = ScanCardFile(app.file.cards, mode, search.text);
  // No result at all is different from an empty one: it goes straight back to the card list,
  // without the message that nothing was found.
  if (!hits) return drawList();
  search.hits = std::move(*hits);
  search.fieldLabel.Assign(ChoiceOf(mode).label);

  if (search.hits.empty()) {
    ShowNotFound(console);
    return drawList();
  }
  ShowResultList(app, search);

  app.file.window.current = SelectedHitRecord(search, app.file.window);
  drawList();
}

}  // namespace dorano
