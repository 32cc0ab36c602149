// The card form: edits currentCard field by field; F2 saves, Esc restores the
// card as it was when the form opened. The form never touches the card file;
// storing the result is the card list's work.
#pragma once

#include <string_view>

#include "store/app.h"

namespace dorano {

// Where the form goes after a field: Enter and Down go forward, Up back.
enum class FieldDirection { Forward, Backward };

// The whole form. On return cardSaved tells whether F2 ended it (otherwise
// currentCard holds its values from entry again), inputCancelled is set,
// lastKey is 0 and the working box is on the screen.
void EditCard(App& app);

// Edits the text in the line buffer on the input band of field number (1..12,
// on screen row number + 4) with at most width characters, upper-cases the
// first letter of fields 1-4 and shows the result in the base colours.
// Returns the final text (a view of the line buffer).
std::string_view EditField(App& app, int number, int width, FieldDirection& direction);

// Types at the end of text from the cursor on, at most limit characters,
// until Enter, Down, Up, Esc or F2; sets cardSaved, inputCancelled and
// direction by the key that ended it.
void FieldInput(App& app, LineBuffer& text, int limit, FieldDirection& direction);

}  // namespace dorano
