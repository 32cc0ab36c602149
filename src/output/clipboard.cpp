#include "output/clipboard.h"

#include "backdrop/save_error_box.h"
#include "backdrop/working_box.h"
#include "output/card_limit_box.h"
#include "output/card_sheet.h"
#include "store/card_file_operations.h"
#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

void CopyToClipboard(Console& console, CardFile& cards, std::optional<Card>& clipboard, int32_t number) {
  ShowWorking(console);
  Card card;
  cards.Read(number - 1, card);
  clipboard = card;
  // Keeps the working box in sight for a moment, so the copy is noticed.
  PauseOrKey(console, 500);
}

void PasteClipboard(Console& console, OpenCardFile& file, const Card& card) {
  // Staged before the working box is drawn: a full file is refused with the
  // limit box alone.
  const Insertion insertion = InsertCardSorted(file.cards, card);
  if (insertion.refused) return ShowCardLimitBox(console);
  ShowWorking(console);
  file.window.current = insertion.place;
  CommitShowingError(console, file.cards);
}

void ShowClipboard(Console& console, const std::optional<Card>& clipboard, const CustomLabels& captions) {
  ShowContinueBar(console);
  RestoreColour(console);
  DrawFrame(console, 18, 6, 78, 22, "Výpis schránky"_cp);
  CursorOff(console);
  if (clipboard) {
    WriteCardSheet(console, *clipboard, captions);
  } else {
    console.MoveCursor(16, 5);
    console.SetTextColour(Colour::LightRed);
    console.PutText("( P R Á Z D N Á ! ! ! )"_cp);
  }
  ReadKey(console);
}

}  // namespace dorano
