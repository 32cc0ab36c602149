#include "shell/file_chooser.h"

namespace dorano {

void ChooseCardFile(App&) {}

}  // namespace dorano
