#include "output/card_view.h"

#include "backdrop/working_box.h"
#include "output/card_sheet.h"
#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace literals;

void ShowCard(Console& console, CardFile& cards, const CustomLabels& captions, int32_t number) {
  ShowContinueBar(console);
  RestoreColour(console);
  ShowWorking(console);

  // A copy of its own: the working card of the list stays as it is.
  Card card;
  cards.Read(number - 1, card);

  DrawFrame(console, 18, 6, 78, 22, "Výpis položky"_cp);
  CursorOff(console);
  WriteCardSheet(console, card, captions);
  console.MoveCursor(19, 14);
  console.PutText("Položka č.: "_cp);
  console.PutNumber(number);
  console.PutChar('/');
  console.PutNumber(cards.Count());

  // Whatever key ends the view, the list behind it must not act on it.
  ReadKey(console);
}

}  // namespace dorano
