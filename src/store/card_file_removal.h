// Deleting a card file with its caption file, unless another copy of the
// program holds it open for changes: that copy's next save would otherwise
// bring the deleted file back over whatever took its name.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace dorano {

// Deletes the card file name (as found, see ResolveFileName) and then its
// caption file. 0 or the errno of the failure; EWOULDBLOCK when another copy
// holds the card file, and then nothing is deleted. A caption file that
// cannot be deleted (or none) is no failure.
[[nodiscard]] int RemoveCardFile(FileSystem& fs, const std::string& name);

}  // namespace dorano
