// Writing one card of the open card file to a text file in the current
// directory.
#pragma once

#include <cstdint>

#include "store/app.h"

namespace dorano {

void ExportCard(App& app, int32_t number);

}  // namespace dorano
