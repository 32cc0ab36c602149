/*
 * Runs the deletion dialog from typed name to removed file. The name gets its extension and is
 * resolved against the directory, and that one resolved name then goes through the kind check, the
 * trial open, the question and the removal. A failed check or removal shows an error box and ends
 * the dialog; Esc at the name or a no at the question ends it with nothing removed.
 */
#include "shell/file_deletion.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_names.h"
#include "shell/file_name_field.h"
#include "store/card_file_removal.h"
#include "text/cp852.h"
#include "toolkit/file_listing.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

namespace {

// The white-on-red "CHYBA!" box with its lines from the second row on, left
// after a key.
void ShowErrorBox(Console& console, std::string_view line1, std::string_view line2 = {}) {
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Red);
  DrawFrame(console, 10, 10, 70, 16, "CHYBA!"_cp);
  console.NewLine();
  for (const std::string_view line : {line1, line2}) {
    // A message of one line leaves line2 empty, and no blank row is written for it.
    if (line.empty()) continue;
    console.PutText(line);
    console.NewLine();
  }
  WaitAnyKey(console);
}

// What an entry that bears a card file's name but is none is said to be:
// nothing for a regular file or a name that is not there.
std::string_view NotACardFile(FileSystem& fs, const std::string& name) {
  FileStatus status;
  if (fs.Status(name, status) != 0) return {};
  switch (status.kind) {
    case FileKind::Directory: return " Není to kartotéka, ale složka!"_cp;
    case FileKind::Other: return " Není to kartotéka, ale roura nebo zařízení!"_cp;
    case FileKind::Missing:
    case FileKind::Regular: break;
  }
  return {};
}

bool CanOpenForReading(FileSystem& fs, const std::string& name) {
  std::unique_ptr<OpenFile> file;
  if (fs.Open(name, OpenMode::ReadOnly, file) != 0) return false;
  file->Close();
  return true;
}

}  // namespace

void DeleteCardFileDialog(App& app) {
  Console& console = app.console;
  ShowHintBar(console, " Enter¤ potvrzení¤   Esc¤ storno"_cp);
  RestoreColour(console);
  DrawFrame(console, 1, 1, 80, 24, "Smazání existujícího souboru"_cp);
  ListFiles(console, app.fs, "krt");
  console.PutText("Smazat soubor (max 8 znaků): "_cp);
  DrawFileNameField(console);
  std::string stem;
  // Enter on an empty field asks again, while a cancelled input leaves before any file is looked
  // at.
  while (stem.empty()) {
    std::optional<std::string> name = InputLine(console, kFileNameStemLength);
    if (!name) return;
    stem = std::move(*name);
  }
  RestoreColour(console);

  // Typing "abc" gives "abc.krt" here; the resolved form may differ from it, for instance in
  // letter case.
  const std::string typed = stem + ".krt";
  const std::string cardFileName = ResolveFileName(app.fs, SystemFileName(typed));
  // Comes before the trial open, so a folder, pipe or device is named as such and never opened
  // here. A missing name passes this check and is caught by the next.
  if (const std::string_view what = NotACardFile(app.fs, cardFileName); !what.empty()) {
    ShowErrorBox(console, what);
    return;
  }
  if (!CanOpenForReading(app.fs, cardFileName)) {
    ShowErrorBox(console, " Soubor nenalezen!"_cp);
    return;
  }

  DrawQuestionFrame(console, 17, 10, 63, 12);
  console.PutText(" Opravdu smazat soubor "_cp);
  // Asks about the name as found in the directory, or as typed where that has no shown form.
  console.PutText(ShownFileName(cardFileName).value_or(typed));
  console.PutText(" (A/N)? ");
  if (!AskYesNo(console)) return;

  // Zero means success. EWOULDBLOCK is told apart as a file held by another copy of the program;
  // every other error gets the write-protection message.
  if (const int error = RemoveCardFile(app.fs, cardFileName)) {
    ShowErrorBox(
        console, " Soubor nelze smazat!"_cp,
        error == EWOULDBLOCK ? " Má ho otevřený jiná kopie programu."_cp : " Nejspíš je chráněn proti zápisu."_cp);
    return;
  }

  console.ClearWindow();
  console.PutText("                 SMAZÁNO"_cp);
  PauseOrKey(console, 1500);
}

}  // namespace dorano
