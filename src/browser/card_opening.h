// Opening the card file the list is to show: for reading and writing when the
// file allows it, otherwise read-only after a question, or created after a
// question when no file of that name exists.
#pragma once

#include "backdrop/open_card_file.h"
#include "platform/file_system.h"
#include "toolkit/console.h"

namespace dorano {

// Opens the card file that file names and sets its readOnly; true when it
// is open. False after a declined question, a failed creation or a file that
// exists but cannot be opened at all; no card file is then open and the file
// is not touched.
bool OpenListedCardFile(Console& console, FileSystem& fs, OpenCardFile& file);

}  // namespace dorano
