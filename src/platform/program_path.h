// Where the running program file lies.
#pragma once

#include <string>

namespace dorano {

// The full path of the running program's real file (symbolic links resolved),
// or the empty text when the system does not tell.
std::string ProgramFilePath();

}  // namespace dorano
