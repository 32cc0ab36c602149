// The dialog behind the second menu row: deletes a card file and its caption
// file after a confirmation.
#pragma once

#include "backdrop/app.h"

namespace dorano {

void DeleteCardFileDialog(App& app);

}  // namespace dorano
