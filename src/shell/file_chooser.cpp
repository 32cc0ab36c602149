#include "shell/file_chooser.h"

#include <optional>
#include <string>

#include "browser/browse_cards.h"
#include "platform/cp852.h"
#include "shell/file_name_field.h"
#include "toolkit/file_listing.h"
#include "toolkit/file_names.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

bool AskCardFileName(App& app) {
  Console& console = app.console;
  ShowHintBar(console, " Enter¤ potvrzení¤   Esc¤ storno"_cp);
  DrawFrame(console, 1, 1, 80, 24, "Otevření, vytvoření souboru / existující soubory"_cp);
  ListFiles(console, app.fs, "krt");
  std::optional<std::string> name;
  do {
    console.MoveCursor(20, 22);
    console.PutText("Jméno souboru: "_cp);
    DrawFileNameField(console);
    name = InputLine(console, kFileNameStemLength);
    RestoreColour(console);
    if (!name) return false;
  } while (name->empty() || (*name)[0] == ' ');
  // The name found is one CP852 spells: only such names are matched.
  const std::string typed = *name + ".krt";
  app.file.name.Assign(ShownFileName(ResolveFileName(app.fs, SystemFileName(typed))).value_or(typed));
  return true;
}

void ChooseCardFile(App& app) {
  if (AskCardFileName(app)) BrowseCards(app);
}

}  // namespace dorano
