#include "shell/file_chooser.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "browser/browse_cards.h"
#include "platform/file_names.h"
#include "shell/file_name_field.h"
#include "text/cp852.h"
#include "toolkit/file_listing.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

namespace {

// What was done at the prompt before anything was typed: a listed name
// chosen with Enter, or the first other key, which the typing then takes.
struct Pick {
  std::optional<std::string> name;
  KeyCode key = 0;
};

// Up and Down move a highlight over the listed names, starting at the first;
// Enter opens the highlighted one. Any other key, or Enter with nothing
// highlighted, takes the highlight away and is handed on. Names longer than
// a card file name can be are passed over.
Pick PickListedName(Console& console, const std::vector<ListedName>& listed) {
  std::vector<ListedName> names;
  for (const ListedName& name : listed) {
    if (name.name.size() <= FileName::kCapacity) names.push_back(name);
  }
  int selected = -1;
  for (;;) {
    const KeyCode pressed = ReadKey(console);
    const bool move = pressed == key::kUp || pressed == key::kDown;
    if (move && !names.empty()) {
      const int last = static_cast<int>(names.size()) - 1;
      const int next = selected < 0 ? 0 : std::clamp(selected + (pressed == key::kDown ? 1 : -1), 0, last);
      if (selected >= 0) DrawListedName(console, names[static_cast<std::size_t>(selected)], false);
      selected = next;
      DrawListedName(console, names[static_cast<std::size_t>(selected)], true);
      continue;
    }
    if (move) continue;
    if (selected < 0) return {std::nullopt, pressed};
    const ListedName& chosen = names[static_cast<std::size_t>(selected)];
    if (pressed == key::kEnter) return {chosen.name, pressed};
    DrawListedName(console, chosen, false);
    return {std::nullopt, pressed};
  }
}

// The CP852 name of the file a shown or typed name finds in the directory
// (its letter case, its letters written decomposed); the name itself where
// it finds none.
std::string FoundName(FileSystem& fs, const std::string& shown) {
  return ShownFileName(ResolveFileName(fs, SystemFileName(shown))).value_or(shown);
}

}  // namespace

bool AskCardFileName(App& app) {
  Console& console = app.console;
  ShowHintBar(console, " Enter¤ potvrzení¤   Esc¤ storno"_cp);
  DrawFrame(console, 1, 1, 80, 24, "Otevření, vytvoření souboru / existující soubory"_cp);
  const std::vector<ListedName> listed = ListFiles(console, app.fs, "krt");
  std::optional<std::string> name;
  do {
    console.MoveCursor(20, 22);
    console.PutText("Jméno souboru: "_cp);
    DrawFileNameField(console);
    const Pick pick = PickListedName(console, listed);
    if (pick.name) {
      RestoreColour(console);
      app.file.name.Assign(FoundName(app.fs, *pick.name));
      return true;
    }
    name = InputLine(console, kFileNameStemLength, pick.key);
    RestoreColour(console);
    if (!name) return false;
  } while (name->empty() || (*name)[0] == ' ');
  app.file.name.Assign(FoundName(app.fs, *name + ".krt"));
  return true;
}

void ChooseCardFile(App& app) {
  if (AskCardFileName(app)) BrowseCards(app);
}

}  // namespace dorano
