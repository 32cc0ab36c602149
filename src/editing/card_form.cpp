#include "editing/card_form.h"

#include <iterator>
#include <string>

#include "backdrop/working_box.h"
#include "editing/card_fields.h"
#include "platform/cp852.h"
#include "store/card_fields.h"
#include "toolkit/czech_text.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace literals;

namespace {

// The name and address fields get a capital first letter.
constexpr int kLastCapitalisedField = 4;

std::string FormTitle(const Card& card) {
  if (card.surname.empty()) return std::string("Nová karta"_cp);
  return std::string("Editace: "_cp) + card.firstName.str() + " " + card.surname.str();
}

// Every label ends in screen column 29, one per row from row 5; the free
// fields take the card file's captions.
void WriteLabels(App& app) {
  Console& console = app.console;
  console.SetTextColour(3);
  console.NewLine();
  for (const CardField* field : kShownFields) {
    if (field->freeField < 0) {
      console.PutText(field->formCaption, 16);
    } else {
      console.PutText(app.state.customLabels[static_cast<std::size_t>(field->freeField)], 15);
      console.PutChar(':');
    }
    console.NewLine();
  }
}

void WriteValues(App& app) {
  Console& console = app.console;
  console.SetTextColour(15);
  console.SetWindow(31, 5, 72, 17);
  for (int number = 1; number <= kFormFieldCount; ++number) {
    console.PutText(FormFieldText(app.state.currentCard, number));
    console.NewLine();
  }
}

// Runs the input of one field of currentCard and stores what it returns.
void EditCardField(App& app, int number, FieldDirection& direction) {
  Card& card = app.state.currentCard;
  app.state.lineBuffer.Assign(FormFieldText(card, number));
  SetFormFieldText(card, number, EditField(app, number, FormFieldCapacity(number), direction));
}

int NextField(int number, FieldDirection direction) {
  if (direction == FieldDirection::Backward) return number == 1 ? kFormFieldCount : number - 1;
  return number == kFormFieldCount ? 1 : number + 1;
}

}  // namespace

void EditCard(App& app) {
  AppState& state = app.state;
  Console& console = app.console;
  const Card backup = state.currentCard;

  ShowHintBar(console, 4, 15, 0, " ↑¤/¤↓¤ Pohyb¤   Esc¤ konec bez uložení¤   F2¤ uložit & konec"_cp);
  DrawFrame(console, 13, 3, 73, 18, FormTitle(state.currentCard));
  WriteLabels(app);
  WriteValues(app);

  FieldDirection direction = FieldDirection::Forward;
  int field = 1;
  do {
    EditCardField(app, field, direction);
    // Only Esc leaves an empty surname; Enter, Up, Down and F2 keep the
    // input on it.
    while (field == 1 && state.currentCard.surname.empty() && (!console.inputCancelled || state.cardSaved)) {
      EditCardField(app, field, direction);
    }
    field = NextField(field, direction);
  } while (!console.inputCancelled);

  console.lastKey = 0;
  ShowWorking(app);
  if (!state.cardSaved) state.currentCard = backup;
}

std::string_view EditField(App& app, int number, int width, FieldDirection& direction) {
  Console& console = app.console;
  LineBuffer& text = app.state.lineBuffer;
  const int row = number + 4;
  // The band reaches one column either side of the text.
  console.SetWindow(30, row, 31 + width, row);
  console.SetBackColour(2);
  console.ClearWindow();
  console.SetTextColour(14);
  console.PutChar(' ');
  FieldInput(app, text, width, direction);
  RestoreColour(console);
  console.ClearWindow();
  console.PutChar(' ');
  if (number <= kLastCapitalisedField && !text.empty()) {
    text[0] = static_cast<char>(CzechUpCase(static_cast<uint8_t>(text[0])));
  }
  console.PutText(text);
  return text.view();
}

void FieldInput(App& app, LineBuffer& text, int limit, FieldDirection& direction) {
  Console& console = app.console;
  console.inputCancelled = false;
  app.state.cardSaved = false;
  text.CutTo(static_cast<std::size_t>(limit));
  console.PutText(text);
  for (;;) {
    ReadKeyCode(console, console.lastKey);
    const KeyCode pressed = console.lastKey;
    // Every byte from the blank up, 255 included, is a character.
    if (pressed >= 32 && pressed <= 255) {
      if (static_cast<int>(text.size()) < limit && text.Append(static_cast<char>(pressed))) {
        console.PutChar(static_cast<uint8_t>(pressed));
      }
      continue;
    }
    switch (pressed) {
      case key::kBackspace:
        if (!text.empty()) {
          text.RemoveLast();
          console.MoveCursor(console.CursorX() - 1, console.CursorY());
          console.PutChar(' ');
          console.MoveCursor(console.CursorX() - 1, console.CursorY());
        }
        break;
      case key::kEnter:
      case key::kDown: direction = FieldDirection::Forward; return;
      case key::kUp: direction = FieldDirection::Backward; return;
      case key::kEsc: console.inputCancelled = true; return;
      case key::kF2:
        console.inputCancelled = true;
        app.state.cardSaved = true;
        return;
      default: break;
    }
  }
}

}  // namespace dorano
