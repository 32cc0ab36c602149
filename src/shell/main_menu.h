// The main menu: the five fixed rows, the history rows below them, and the
// quit question. The menu runs every sub-screen and redraws itself after each.
#pragma once

#include "backdrop/app.h"

namespace dorano {

// Loops until the quit question is answered yes.
void MainMenu(App& app);
// Asks " Opravdu chcete skončit (A/N)? "; true for yes. The menu is redrawn
// whatever the answer.
bool ConfirmQuit(App& app);
// What every card file screen leaves behind when it returns to the menu: no
// file name, so the status panel drops its file box.
void ResetAfterCardFileScreen(App& app);

}  // namespace dorano
