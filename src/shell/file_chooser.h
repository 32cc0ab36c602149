// The dialog behind the first menu row: lists the card files of the current
// directory, asks for a name and opens (or offers to create) that card file.
#pragma once

#include "store/app.h"

namespace dorano {

void ChooseCardFile(App& app);

}  // namespace dorano
