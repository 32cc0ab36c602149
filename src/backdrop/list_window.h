// The scrolling window that the card list and the search result list share:
// 21 rows of one card each inside the list frame, a selection that the keys
// move and that is always kept in view, the scroll markers in the first
// column, and the 43-column row of one card.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "backdrop/open_card_file.h"
#include "store/card.h"
#include "toolkit/console.h"

namespace dorano {

inline constexpr int kListWindowRows = 21;
inline constexpr int kListWindowPageStep = 20;
inline constexpr int kListEntryLength = 41;

// Brings currentRecord into 1..count (0 when count is 0) and topRecord and
// bottomRecord around it: a selection below the last shown row becomes the
// last row, one above the first shown row the first. With no cards all three
// become 0, and no row is to be shown.
void KeepSelectionInView(ListWindow& window, int32_t count);

// Up, Down, PgUp and PgDn move currentRecord within 1..count; false (and
// nothing changes) for any other key. PgUp and PgDn first go to the first or
// last shown row and page from there.
bool MoveSelection(ListWindow& window, KeyCode pressed, int32_t count);

// Home and Ctrl+Home select the first card, End and Ctrl+End the last; false
// (and nothing changes) for any other key. KeepSelectionInView then shows the
// first card on the top row, or the last one on the bottom row of a full
// window, as paging there would.
bool MoveToListEnd(ListWindow& window, KeyCode pressed, int32_t count);

// Surname, a blank and first name, padded with blanks to 41 characters, or
// cut to its first 38 followed by "..." when longer.
std::string ListEntryText(const Card& card);

// Draws the scroll markers and the rows topRecord..bottomRecord into the list
// window (the current window): ▲ in its first cell when cards lie above the
// shown rows and ▼ in the first cell of its last row when cards lie below, in
// light green, blanks otherwise; then at column 3 of each row a blank, the
// entry text of the card that recordOfLine gives for the line, and a blank,
// white on brown for currentRecord and in the base colours otherwise. Every
// row is rewritten whole, so nothing is cleared first. With no cards the
// markers' light green stays set; after rows the base colours are back.
void DrawListWindow(Console& console, OpenCardFile& file, int32_t count,
                    const std::function<int32_t(int32_t line)>& recordOfLine);

}  // namespace dorano
