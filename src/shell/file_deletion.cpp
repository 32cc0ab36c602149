#include "shell/file_deletion.h"

namespace dorano {

void DeleteCardFileDialog(App&) {}

}  // namespace dorano
