/*
 * Holds a note in OpenCardFile of the disk status and the selected card's bytes, and compares a
 * fresh reading with it before a change. The note must be taken anew whenever the selection or the
 * list has changed, or the comparison is with an older card.
 */
#include "browser/shown_card.h"

#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {
namespace {

using namespace literals;

constexpr int kMessageMs = 2000;

// The red box of a change refused, over the deletion question, for up to
// two seconds.
void ShowChangedOutside(Console& console) {
  DrawWarningFrame(console, 17, 8, 63, 11);
  console.PutText(" Soubor mezitím změnil jiný program."_cp);
  console.NewLine();
  console.PutText(" Nic nebylo uloženo, seznam je načten znovu."_cp);
  PauseOrKey(console, kMessageMs);
  RestoreColour(console);
}

}  // namespace

void NoteShownCard(OpenCardFile& file) {
  file.shownFile = file.cards.DiskStatus();
  if (file.window.current > 0) file.cards.ReadRaw(file.window.current - 1, file.shownCard);
}

bool SelectedCardStillShown(Console& console, OpenCardFile& file) {
  const bool sameFile = UnchangedBetween(file.shownFile, file.cards.DiskStatus());
  CardBytes selected;
  // The index needs a selected card, as with current 0 it would be -1.
  file.cards.ReadRaw(file.window.current - 1, selected);
  if (sameFile && selected == file.shownCard) return true;
  ShowChangedOutside(console);
  return false;
}

}  // namespace dorano
