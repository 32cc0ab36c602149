/*
 * Commits a card file and turns a nonzero result into a warning shown for two seconds; callers get
 * no result and carry on either way.
 */
#include "output/save_error_box.h"

#include "platform/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace literals;

void ShowSaveError(Console& console) {
  DrawWarningFrame(console, 23, 8, 57, 12);
  console.NewLine();
  console.PutText("  Chyba při ukládání souboru"_cp);
  console.DelayMs(2000);
  RestoreColour(console);
}

void CommitShowingError(Console& console, CardFile& file) {
  if (file.Commit() != 0) ShowSaveError(console);
}

}  // namespace dorano
