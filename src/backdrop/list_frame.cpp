#include "backdrop/list_frame.h"

namespace dorano {

void DrawListFrame(App&) {}

}  // namespace dorano
