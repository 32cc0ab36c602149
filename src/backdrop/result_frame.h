// The search result screen's background: the status panel, which shows the
// search box while the result list is active, the hint bar and the result
// frame, whose inside is the list window.
#pragma once

#include "store/app.h"

namespace dorano {

// Leaves the list window (the frame's inside) as the current window.
void DrawResultFrame(App& app);

}  // namespace dorano
