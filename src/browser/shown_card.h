// The card the list shows selected, held against the file on disk: another
// program (a sync tool, a copy from a second machine) may write other cards
// into the file in place, ignoring the lock, while the list still shows the
// old ones. A deletion or an edit of the selected card goes ahead only where
// the file is still as the list read it.
#pragma once

#include "backdrop/open_card_file.h"
#include "toolkit/console.h"

namespace dorano {

// Takes the file's status and the selected card's bytes (none with no cards)
// as the list has just drawn them.
void NoteShownCard(OpenCardFile& file);

// Whether the selected card is still the one the list showed: the same file,
// of the same size and last write, with the same bytes at the card's place.
// Where not, a box says that another program changed the file, and nothing
// is to change; the list then draws the file as it is. A card the file no
// longer reaches throws CardFileShrank.
bool SelectedCardStillShown(Console& console, OpenCardFile& file);

}  // namespace dorano
