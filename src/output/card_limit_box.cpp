/*
 * PasteClipboard comes here when InsertCardSorted refuses a card, before anything is selected or
 * committed; the box holds the program until a key.
 */
#include "output/card_limit_box.h"

#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

void ShowCardLimitBox(Console& console) {
  DrawWarningFrame(console, 10, 9, 70, 13);
  console.PutText(" Bohužel do databáze nelze zapsat více jak 10 000 položek"_cp);
  console.NewLine();
  WaitAnyKey(console);
  RestoreColour(console);
}

}  // namespace dorano
