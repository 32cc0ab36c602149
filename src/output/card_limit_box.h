// The box that refuses a new card in a card file that holds the most cards a
// file may hold.
#pragma once

#include "toolkit/console.h"

namespace dorano {

// Yellow on red " Bohužel do databáze nelze zapsat více jak 10 000 položek",
// waits for a key, then restores the base colours; the caller draws the card
// list screen again.
void ShowCardLimitBox(Console& console);

}  // namespace dorano
