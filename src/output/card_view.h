// The full view of one card of the open card file, with its position.
#pragma once

#include <cstdint>

#include "store/app.h"

namespace dorano {

// drawScreenBehind gives back the screen the view was opened from.
void ShowCard(App& app, int32_t number, void (*drawScreenBehind)(App&));

}  // namespace dorano
