// The one-card clipboard: copying the selected card, pasting it into a card
// file at its sorted place, and the clipboard's view from the main menu.
#pragma once

#include <cstdint>

#include "store/app.h"

namespace dorano {

void CopyToClipboard(App& app, int32_t number);
void PasteClipboard(App& app);
void ShowClipboard(App& app);

}  // namespace dorano
