// The recent-files history: the last three card files opened successfully,
// most recent first, kept in memory in AppState and between runs in one
// 40-byte record ("dorano.his" in the current directory).
#pragma once

#include <string>

#include "store/app.h"

namespace dorano {

inline constexpr char kHistoryFileName[] = "dorano.his";

// Reads the history at start-up; a missing file is first created as an empty
// record. Any failure leaves the history empty and inactive, with no message.
void LoadHistory(App& app, const std::string& path);
// Moves name to the front of an active history, dropping the oldest entry
// when name is new.
void RememberFile(App& app, const FileName& name);
// Writes an active history at exit; a failure ends the program (FatalError).
void SaveHistory(App& app, const std::string& path);

}  // namespace dorano
