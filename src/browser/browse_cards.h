// The card list of one card file: opening it, the scrolling list and the
// dispatch of its commands.
#pragma once

#include "store/app.h"

namespace dorano {

// Opens the card file named by cardFileName and runs the list until Esc.
void BrowseCards(App& app);

}  // namespace dorano
