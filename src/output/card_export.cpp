#include "output/card_export.h"

namespace dorano {

void ExportCard(App&, int32_t) {}

}  // namespace dorano
