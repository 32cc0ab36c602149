// The one-card clipboard: copying the selected card, pasting it into a card
// file at its sorted place, and the clipboard's view from the main menu. The
// copy and the paste leave the card list screen for their caller to draw
// again.
#pragma once

#include <cstdint>
#include <optional>

#include "backdrop/open_card_file.h"
#include "store/caption_file.h"
#include "store/card.h"
#include "toolkit/console.h"

namespace dorano {

// Card number (1-based) of cards becomes the clipboard's card.
void CopyToClipboard(Console& console, CardFile& cards, std::optional<Card>& clipboard, int32_t number);
// Inserts card into the file at its sorted place, selects it and commits; a
// full file refuses it with the limit box.
void PasteClipboard(Console& console, OpenCardFile& file, const Card& card);
void ShowClipboard(Console& console, const std::optional<Card>& clipboard, const CustomLabels& captions);

}  // namespace dorano
