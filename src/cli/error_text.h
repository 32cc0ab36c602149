// The reason a file call failed, as the command line's Czech messages name it.
#pragma once

#include <string>

namespace dorano {

// A Czech phrase for the errors a user meets with files (a missing file, no
// permission, a full disk, a file another copy holds, a device or a pipe where
// a file was meant, ...); the system's own text for the rare others.
std::string ErrorText(int error);

}  // namespace dorano
