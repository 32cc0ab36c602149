// The reason a file call failed, as the command line's Czech messages name it.
#pragma once

#include <string>

#include "platform/fatal_error.h"

namespace dorano {

// A Czech phrase for the errors a user meets with files (a missing file, no
// permission, a full disk, a file another copy holds, a device or a pipe where
// a file was meant, ...); the system's own text for the rare others.
std::string ErrorText(int error);

// What failed on a card file that a FatalError ended, named by its operation
// as the screens' run-time report names it, with the reason:
// "kartotéku nelze přečíst (disk je plný)", "kartotéku nelze zapsat (...)",
// for any other operation "kartotéku nelze použít: zjištění velikosti (...)".
std::string CardFileFailureText(const FatalError& error);

}  // namespace dorano
