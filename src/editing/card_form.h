// The card form: edits a card field by field; F2 gives the edited card back,
// Esc nothing. The form never touches the card file; storing the result is the
// card list's work.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/caption_file.h"
#include "store/card.h"
#include "toolkit/console.h"

namespace dorano {

// How the input of a field ended: Enter and Down go forward, Up back, Esc
// leaves the form, F2 saves it.
enum class FieldEnd { Forward, Backward, Cancel, Save };

// The whole form on card, in the captions of the open card file; the edited
// card after F2, nothing after Esc. Leaves the working box on the screen.
std::optional<Card> EditCard(Console& console, const CustomLabels& labels, const Card& card);
// The same under a title of its own: the form that comes back with a typed
// card keeps the title it had ("Nová karta" for a new one).
std::optional<Card> EditCard(Console& console, const CustomLabels& labels, std::string_view title, const Card& card);

// "Nová karta" for a card without a surname, else "Editace: " and its name.
std::string CardFormTitle(const Card& card);

// Edits initial on the input band of field number (1..12, on screen row
// number + 4) with at most width characters, upper-cases the first letter of
// fields 1-4 and shows the result in the base colours. Returns the final text.
std::string EditField(Console& console, int number, std::string_view initial, int width, FieldEnd& end);

// Types at the end of text from the cursor on, at most limit characters,
// until Enter, Down, Up, Esc or F2, and tells which of them ended it.
FieldEnd FieldInput(Console& console, std::string& text, int limit);

}  // namespace dorano
