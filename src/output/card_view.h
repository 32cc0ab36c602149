// The full view of one card of the open card file, with its position.
#pragma once

#include <cstdint>

#include "store/caption_file.h"
#include "store/card_file.h"
#include "toolkit/console.h"

namespace dorano {

// Shows card number (1-based) of cards until a key, which is read and dropped;
// the caller then draws the screen the view was opened from again.
void ShowCard(Console& console, CardFile& cards, const CustomLabels& captions, int32_t number);

}  // namespace dorano
