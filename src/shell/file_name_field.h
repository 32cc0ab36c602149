// The yellow-on-green input field of the card file dialogs: room for an
// eight-character name followed by ".krt".
#pragma once

#include "toolkit/console.h"

namespace dorano {

inline constexpr int kFileNameStemLength = 8;

// Writes the 14-cell field "         .krt " at the cursor in yellow on green
// and puts the cursor on its second cell, where the name is typed.
void DrawFileNameField(Console& console);

}  // namespace dorano
