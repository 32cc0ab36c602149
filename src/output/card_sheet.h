// What the card view and the clipboard's view draw alike: the bottom row that
// asks for a key, and a card's captions with their values inside the frame
// (18, 6)-(78, 22).
#pragma once

#include "store/caption_file.h"
#include "store/card.h"
#include "toolkit/console.h"

namespace dorano {

// Row 25 white on black with "Pokračujte libovolnou klávesou ... " from
// column 25; the colours are left white on black for the caller to restore.
void ShowContinueBar(Console& console);

// Captions in cyan right-aligned in columns 19-34 from row 8, one a row, and
// beside them, from column 36 in white, the values; leaves the values' window
// (36, 8)-(77, 21) current.
void WriteCardSheet(Console& console, const Card& card, const CustomLabels& labels);

}  // namespace dorano
