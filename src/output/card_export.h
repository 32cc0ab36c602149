// Writing one card of the open card file to a text file in the current
// directory.
#pragma once

#include <cstdint>

#include "backdrop/app.h"

namespace dorano {

// Asks for the file's name and writes card number (1-based) of the open file
// into it, with the file's name, the card's position and today's date. The
// caller draws the screen it was opened from again.
void ExportCard(App& app, int32_t number);

}  // namespace dorano
