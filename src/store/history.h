// The recent-files history: the last three card files opened successfully,
// most recent first, kept between runs in one 40-byte record ("dorano.his" in
// the current directory).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "store/file_name.h"

namespace dorano {

inline constexpr char kHistoryFileName[] = "dorano.his";

struct History {
  std::array<FileName, 3> names;
  // Taken as stored, even above 3, until RememberFile recomputes it.
  uint8_t count = 0;
  // Only a history read at start-up is kept up to date and written back.
  bool loaded = false;

  friend bool operator==(const History&, const History&) = default;
};

// Reads the history at start-up; a missing file is first created as an empty
// record, and a symbolic link reads as an empty history that the next save
// replaces, its target never read or written. A file shorter than the record
// fails the read and is left as it is. An entry that is not a plain file name of the current
// folder (a "/", a control byte, "." or "..") reads as an empty one. Any
// failure gives an empty history that is not loaded.
History LoadHistory(FileSystem& fs, const std::string& path);
// Moves name to the front of a loaded history, dropping the oldest entry when
// name is new.
void RememberFile(History& history, const FileName& name);
// Writes a loaded history, replacing the file as a whole; 0 (also for a
// history that is not loaded) or the errno of the failure.
[[nodiscard]] int SaveHistory(FileSystem& fs, const std::string& path, const History& history);

}  // namespace dorano
