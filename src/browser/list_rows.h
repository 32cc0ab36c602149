// Drawing the card list's window: the two scroll markers and one row per
// shown card, the selected one highlighted.
#pragma once

#include <string>

#include "store/app.h"
#include "store/card.h"

namespace dorano {

inline constexpr std::size_t kListTextWidth = 41;

// Surname, a space and first name, padded with spaces to 41 characters; a
// longer text keeps its first 38 characters followed by "...".
std::string ListRowText(const Card& card);

// Draws the markers and the rows topRecord..bottomRecord into the list window
// (the current window), reading each shown card from the card file. Every
// row is rewritten whole, so nothing is cleared first.
void DrawListRows(App& app, int32_t count);

}  // namespace dorano
