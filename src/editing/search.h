// The search: chooses a field, scans the open card file for a text and shows
// the hits in a result list from which a card can be viewed, copied or exported.
#pragma once

#include <cstdint>

#include "backdrop/app.h"

namespace dorano {

void SearchCards(App& app);

}  // namespace dorano
