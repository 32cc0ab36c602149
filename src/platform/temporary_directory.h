// Where standard input is copied before an import reads it: the directory
// the user's environment names, as its bytes are, or /tmp.
#pragma once

#include <string>

namespace dorano {

// $TMPDIR when it is set and not empty, else /tmp.
std::string TemporaryDirectory();

}  // namespace dorano
