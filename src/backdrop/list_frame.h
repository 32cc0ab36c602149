// The card list screen's background: the status panel, the hint bar and the
// list frame. Every dialog that draws over the card list restores it with this.
#pragma once

#include "store/app.h"

namespace dorano {

// Leaves the list window (the frame's inside) as the current window.
void DrawListFrame(App& app);

}  // namespace dorano
