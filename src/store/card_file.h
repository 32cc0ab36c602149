// The open card file: a headerless file of 378-byte records in collation order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "store/card.h"

namespace dorano {

class CardFile {
 public:
  // Opens the card file named name (CP852) for reading only, for reading and
  // writing, or creates it; 0 or the errno of the failure.
  int Open(FileSystem& fs, const std::string& name, OpenMode mode);
  bool isOpen() const;
  // The number of whole records; a failure ends the program (FatalError).
  int32_t Count();
  // Reads record index (0-based); a failure ends the program (FatalError).
  void Read(int32_t index, Card& card);
  // Closes the file; 0 or errno.
  int Close();
};

}  // namespace dorano
