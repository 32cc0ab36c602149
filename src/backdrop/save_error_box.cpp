/*
 * Reports failed card file commits on screen and tells the caller whether the changes were stored.
 */
#include "backdrop/save_error_box.h"

#include "text/cp852.h"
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

bool CommitShowingError(Console& console, CardFile& file) {
  if (!file.hasStagedChanges()) return true;
  if (file.Commit() == 0) return true;
  ShowSaveError(console);
  // A commit can fail after its rename; the error is shown, yet the result is true.
  return file.lastCommitRenamed();
}

}  // namespace dorano
