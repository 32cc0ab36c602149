// The small "Pracuji..." box that screens show before lengthy file work.
#pragma once

#include "toolkit/console.h"

namespace dorano {

// Draws the box, white on magenta, and leaves its inside as the window and the
// base colours current. It does not wait; the caller's next drawing replaces it.
void ShowWorking(Console& console);

}  // namespace dorano
