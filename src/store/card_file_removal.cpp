#include "store/card_file_removal.h"

#include <memory>

#include "store/caption_file.h"

namespace dorano {

int RemoveCardFile(FileSystem& fs, const std::string& name) {
  std::unique_ptr<OpenFile> file;
  if (const int error = fs.Open(name, OpenMode::ReadOnly, file)) return error;
  // Held while the name goes, so that no copy starts holding it meanwhile:
  // one that opens it now finds the name gone once it has the lock.
  int error = file->TryLock();
  if (!error) error = fs.Remove(name);
  file->Close();
  if (error) return error;
  fs.Remove(CaptionFileName(fs, name));
  return 0;
}

}  // namespace dorano
