/*
 * Draws through the console's current window: ShowContinueBar narrows it to the bottom row, so a
 * caller draws its frame before WriteCardSheet places captions and values.
 */
#include "output/card_sheet.h"

#include "output/shown_fields.h"
#include "text/cp852.h"

namespace dorano {

using namespace literals;

namespace {

constexpr int kCaptionWidth = 15;

}  // namespace

void ShowContinueBar(Console& console) {
  console.SetWindow(1, Screen::kRows, Screen::kColumns, Screen::kRows);
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Black);
  console.ClearWindow();
  console.MoveCursor(25, 1);
  console.PutText("Pokračujte libovolnou klávesou ... "_cp);
}

void WriteCardSheet(Console& console, const Card& card, const CustomLabels& labels) {
  const std::vector<ShownField> shown = ShownFields(card, labels);
  // Counted inside the frame (18, 6)-(78, 22): column 1, row 2 is screen column 19, row 8, level
  // with the values' window set below.
  console.MoveCursor(1, 2);
  console.SetTextColour(Colour::Cyan);
  for (const ShownField& field : shown) {
    console.PutText(field.caption, kCaptionWidth);
    console.PutChar(':');
    console.NewLine();
  }
  console.SetWindow(36, 8, 77, 21);
  console.SetTextColour(Colour::White);
  for (const ShownField& field : shown) {
    console.PutText(field.text);
    console.NewLine();
  }
}

}  // namespace dorano
