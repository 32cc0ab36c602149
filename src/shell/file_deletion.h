// The dialog behind the second menu row: deletes a card file and its caption
// file after a confirmation.
#pragma once

#include "store/app.h"

namespace dorano {

void DeleteCardFileDialog(App& app);

}  // namespace dorano
