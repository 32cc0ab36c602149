/*
 * Edits a card on a copy: the form draws the labels and values once, then runs the input of one
 * field at a time. Each input hands back its text and a FieldEnd, which either picks the next
 * field or closes the form. The caller's card is never written to; F2 returns the copy and Esc
 * drops it. Labels, values and input bands are placed separately and meet only through fixed
 * screen columns and rows, so a change to one position has to be made in the others too.
 */
#include "editing/card_form.h"

#include <iterator>
#include <string>

#include "backdrop/working_box.h"
#include "editing/form_fields.h"
#include "output/field_captions.h"
#include "store/card_fields.h"
#include "text/cp852.h"
#include "text/czech_text.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"

namespace dorano {

using namespace literals;

namespace {

// The name and address fields get a capital first letter.
constexpr int kLastCapitalisedField = 4;

// Every label ends in screen column 29, one per row from row 5; the free
// fields take the card file's captions.
void WriteLabels(Console& console, const CustomLabels& labels) {
  console.SetTextColour(Colour::Cyan);
  console.NewLine();
  for (const CardField* field : kShownFields) {
    if (field->freeField < 0) {
      console.PutText(FixedCaptionsOf(*field).form, 16);
    } else {
      // 15 columns and the colon fill the same 16 columns as a fixed caption.
      console.PutText(labels[static_cast<std::size_t>(field->freeField)], 15);
      console.PutChar(':');
    }
    console.NewLine();
  }
}

void WriteValues(Console& console, const Card& card) {
  console.SetTextColour(Colour::White);
  // Thirteen rows for twelve values: the last one takes the line break after the twelfth. Column
  // 31 is where EditField also puts its text.
  console.SetWindow(31, 5, 72, 17);
  for (int number = 1; number <= kFormFieldCount; ++number) {
    console.PutText(FormFieldText(card, number));
    console.NewLine();
  }
}

// Runs the input of one field of card and stores what it returns.
FieldEnd EditCardField(Console& console, Card& card, int number) {
  FieldEnd end = FieldEnd::Forward;
  // The old text is a view into the very field being assigned. That works because EditField copies
  // it into a string of its own before the assignment changes the field.
  SetFormFieldText(card, number,
                   EditField(console, number, FormFieldText(card, number), FormFieldCapacity(number), end));
  return end;
}

// Wraps at both ends: back from 1 gives 12, forward from 12 gives 1. Cancel and Save count as
// forward, but the loop in EditCard ends before that number is used.
int NextField(int number, FieldEnd end) {
  if (end == FieldEnd::Backward) return number == 1 ? kFormFieldCount : number - 1;
  return number == kFormFieldCount ? 1 : number + 1;
}

}  // namespace

std::string CardFormTitle(const Card& card) {
  if (card.surname.empty()) return std::string("Nová karta"_cp);
  return std::string("Editace: "_cp) + card.firstName.str() + " " + card.surname.str();
}

std::optional<Card> EditCard(Console& console, const CustomLabels& labels, const Card& card) {
  return EditCard(console, labels, CardFormTitle(card), card);
}

std::optional<Card> EditCard(Console& console, const CustomLabels& labels, std::string_view title, const Card& card) {
  Card edited = card;
  ShowHintBar(console, " ↑¤/¤↓¤ Pohyb¤   Esc¤ konec bez uložení¤   F2¤ uložit & konec"_cp);
  DrawFrame(console, 13, 3, 73, 18, title);
  WriteLabels(console, labels);
  WriteValues(console, edited);

  // Starting on the surname is what guarantees one in a saved card: field 1 cannot be left empty
  // except by Esc, so F2 on a later field needs no check of its own.
  int field = 1;
  FieldEnd end = FieldEnd::Forward;
  do {
    end = EditCardField(console, edited, field);
    // Only Esc leaves an empty surname; Enter, Up, Down and F2 keep the
    // input on it.
    while (field == 1 && edited.surname.empty() && end != FieldEnd::Cancel) end = EditCardField(console, edited, field);
    field = NextField(field, end);
  } while (end != FieldEnd::Cancel && end != FieldEnd::Save);

  ShowWorking(console);
  if (end == FieldEnd::Cancel) return std::nullopt;
  return edited;
}

std::string EditField(Console& console, int number, std::string_view initial, int width, FieldEnd& end) {
  std::string text(initial);
  const int row = number + 4;
  // The band reaches one column either side of the text.
  console.SetWindow(30, row, 31 + width, row);
  // A field of 40 characters gets columns 30 to 71, 42 in all: a blank, the text from column 31
  // and a spare column for the cursor behind a full text.
  console.SetBackColour(Colour::Green);
  console.ClearWindow();
  console.SetTextColour(Colour::Yellow);
  console.PutChar(' ');
  end = FieldInput(console, text, width);
  RestoreColour(console);
  console.ClearWindow();
  console.PutChar(' ');
  if (number <= kLastCapitalisedField && !text.empty()) {
    // Done after the input and before the text is shown, so screen and stored value agree. One
    // byte is one character in CP852, so changing the first byte is enough.
    text[0] = static_cast<char>(CzechUpCase(static_cast<uint8_t>(text[0])));
  }
  console.PutText(text);
  return text;
}

FieldEnd FieldInput(Console& console, std::string& text, int limit) {
  // Keeps the text within the limit from the start; the test before each added character then
  // holds it there, and further characters are ignored.
  if (static_cast<int>(text.size()) > limit) text.resize(static_cast<std::size_t>(limit));
  console.PutText(text);
  for (;;) {
    const KeyCode pressed = ReadKey(console);
    // Every byte from the blank up, 255 included, is a character.
    if (pressed >= 32 && pressed <= 255) {
      if (static_cast<int>(text.size()) < limit) {
        text.push_back(static_cast<char>(pressed));
        console.PutChar(static_cast<uint8_t>(pressed));
      }
      continue;
    }
    switch (pressed) {
      case key::kBackspace:
        // On an empty text the key does nothing, which keeps the cursor from moving left of the
        // input's start.
        if (!text.empty()) {
          text.pop_back();
          console.MoveCursor(console.CursorX() - 1, console.CursorY());
          console.PutChar(' ');
          console.MoveCursor(console.CursorX() - 1, console.CursorY());
        }
        break;
      case key::kEnter:
      case key::kDown: return FieldEnd::Forward;
      case key::kUp: return FieldEnd::Backward;
      case key::kEsc: return FieldEnd::Cancel;
      case key::kF2: return FieldEnd::Save;
      default: break;
    }
  }
}

}  // namespace dorano
