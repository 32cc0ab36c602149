#include "shell/main_program.h"

namespace dorano {

int RunMainProgram(App&, const std::vector<std::string>&) { return 0; }

}  // namespace dorano
