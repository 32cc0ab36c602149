#include "shell/program.h"

namespace dorano {

int RunDorano(int, char**) { return 0; }

}  // namespace dorano
