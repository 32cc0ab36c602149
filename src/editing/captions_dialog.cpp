#include "editing/captions_dialog.h"

namespace dorano {

void EditCustomLabels(App&) {}

}  // namespace dorano
