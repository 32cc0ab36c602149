// The card list of one card file: opening it, the scrolling list and the
// dispatch of its commands.
#pragma once

#include "backdrop/app.h"

namespace dorano {

// Opens the card file that app.file names and runs the list until Esc.
void BrowseCards(App& app);

}  // namespace dorano
