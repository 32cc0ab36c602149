#include "browser/card_opening.h"

#include <string>
#include <string_view>

#include "backdrop/working_box.h"
#include "platform/file_names.h"
#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {
namespace {

using namespace literals;

constexpr int kMessageMs = 2000;

bool AskReadOnlyUse(Console& console, const FileName& name) {
  DrawQuestionFrame(console, 11, 10, 69, 13);
  console.PutText(" Soubor "_cp);
  console.PutText(name);
  console.PutText(" je zřejmě přístupný jen pro čtení."_cp);
  console.NewLine();
  console.PutText("    Chcete jej otevřít jen pro čtení (A/N)? "_cp);
  return AskYesNo(console);
}

bool AskCreation(Console& console, const FileName& name) {
  DrawQuestionFrame(console, 12, 10, 68, 12);
  console.PutText(" Soubor "_cp);
  console.PutText(name);
  console.PutText(" neexistuje. Vytvořit nový (A/N)? "_cp);
  return AskYesNo(console);
}

// The red box of a file that could not be opened or created, for up to two
// seconds.
void ShowOpeningFailure(Console& console, std::string_view message) {
  DrawWarningFrame(console, 25, 10, 55, 12);
  console.PutText(message);
  PauseOrKey(console, kMessageMs);
}

// Only a name under which nothing at all exists may be created: creating
// empties the file, and a card file that merely cannot be opened (no read
// permission, an I/O error, a directory of that name) must keep its cards.
// A status that cannot be learnt counts as an existing file.
bool NoFileOfThatName(FileSystem& fs, const std::string& name) {
  FileStatus status;
  if (fs.Status(ResolveFileName(fs, name), status) != 0) return false;
  return status.kind == FileKind::Missing && !status.isSymlink;
}

}  // namespace

bool OpenListedCardFile(Console& console, FileSystem& fs, OpenCardFile& file) {
  const std::string name = SystemFileName(file.name.view());
  ShowWorking(console);
  file.readOnly = false;
  if (file.cards.Open(fs, name, OpenMode::ReadWrite) == 0) return true;

  if (file.cards.Open(fs, name, OpenMode::ReadOnly) == 0) {
    if (!AskReadOnlyUse(console, file.name)) {
      file.cards.Close();
      return false;
    }
    file.readOnly = true;
    return true;
  }

  if (!NoFileOfThatName(fs, name)) {
    ShowOpeningFailure(console, "  Soubor nelze otevřít!"_cp);
    return false;
  }
  if (!AskCreation(console, file.name)) return false;
  ShowWorking(console);
  // A file of that name that another program made while the question waited
  // is opened as it is, never emptied.
  if (file.cards.Open(fs, name, OpenMode::CreateExclusive) != 0) {
    ShowOpeningFailure(console, "  Chyba zápisu na disk!"_cp);
    return false;
  }
  return true;
}

}  // namespace dorano
