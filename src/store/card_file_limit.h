// How large a file a mode of the command line reads as a card file: a larger
// one is refused at once, so that the memory and the time of every mode stay
// bounded whatever the size of the file it is given.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "store/card.h"
#include "store/card_file.h"

namespace dorano {

// Twenty times the cards a card file may hold (kMaxCards), 75.6 MB: a file
// somewhat over kMaxCards is still read, checked, repaired and refused by its
// count, while no card file that any copy of the program made comes near it.
inline constexpr int64_t kMaxReadRecords = 20 * int64_t{kMaxCards};

// The error of a file of more than kMaxReadRecords records; no errno is
// negative.
inline constexpr int kCardFileTooLargeError = -2;

// Whether a file of size bytes holds more than kMaxReadRecords whole records.
constexpr bool IsTooLargeToRead(uint64_t size) { return size / kCardSize > static_cast<uint64_t>(kMaxReadRecords); }

// CardFile::Open for a mode that reads the file whole (another copy's lock
// waited for up to lockWait): a file that is too large to read is closed
// again, kCardFileTooLargeError.
int OpenWholeCardFile(FileSystem& fs, const std::string& name, OpenMode mode, CardFile& file,
                      std::chrono::milliseconds lockWait = std::chrono::milliseconds::zero());

}  // namespace dorano
