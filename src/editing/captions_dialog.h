// The dialog that sets the captions of the three free fields of the open card
// file, or empties the card file.
#pragma once

#include <cstdint>

#include "backdrop/app.h"

namespace dorano {

void EditCustomLabels(App& app);

}  // namespace dorano
