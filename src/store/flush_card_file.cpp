/*
 * Commits staged changes and turns any non-zero commit result into one and the same box.
 */
#include "store/flush_card_file.h"

#include "platform/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace literals;

void FlushCardFile(App& app) {
  CardFile& file = app.state.cardFile;
  if (!file.hasStagedChanges()) return;
  if (file.Commit() != 0) ShowSaveError(app.console);
}

void ShowSaveError(Console& console) {
  DrawWarningFrame(console, 23, 8, 57, 12);
  console.NewLine();
  console.PutText("  Chyba při ukládání souboru"_cp);
  // DelayMs presents the screen before it waits, which is what makes the box visible.
  console.DelayMs(2000);
  RestoreColour(console);
}

}  // namespace dorano
