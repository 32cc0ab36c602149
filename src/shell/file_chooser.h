// The dialog behind the first menu row: lists the card files of the current
// directory, asks for a name and opens (or offers to create) that card file.
#pragma once

#include "backdrop/app.h"

namespace dorano {

// Draws the chooser and asks for a name until one is given. True with
// the open file's name set to it (".krt" added, letter case resolved against the
// directory); false after Esc, with nothing changed but the screen.
bool AskCardFileName(App& app);

// AskCardFileName, then the card list of the chosen file.
void ChooseCardFile(App& app);

}  // namespace dorano
