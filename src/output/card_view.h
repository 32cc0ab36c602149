// The full view of one card of the open card file, with its position.
#pragma once

#include <cstdint>

#include "store/app.h"

namespace dorano {

void ShowCard(App& app, int32_t number);

}  // namespace dorano
