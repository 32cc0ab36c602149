/*
 * Opens a card file and lets its record count decide whether it stays open.
 */
#include "store/card_file_limit.h"

namespace dorano {

int OpenWholeCardFile(FileSystem& fs, const std::string& name, OpenMode mode, CardFile& file,
                      std::chrono::milliseconds lockWait) {
  if (const int error = file.Open(fs, name, mode, lockWait)) return error;
  // A count of exactly kMaxReadRecords still passes.
  if (file.Count() <= kMaxReadRecords) return 0;
  file.Close();
  return kCardFileTooLargeError;
}

}  // namespace dorano
