// The caption file beside a card file: one 45-byte record holding the three
// captions of the free fields, each a length byte and 14 CP852 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "store/app.h"

namespace dorano {

inline constexpr std::size_t kCaptionRecordSize = 45;

// The caption file of a card file: the card file's name without its last three
// characters, then "ksp" (ADRESY.KRT gives ADRESY.ksp, SEZNAM gives SEZksp);
// where no file of that name exists, the one file that matches it ignoring
// letter case (ADRESY.KSP).
std::string CaptionFileName(FileSystem& fs, std::string_view cardFileName);

// Sets the captions from the caption file of cardFileName, or to the defaults
// when that file is missing, short or unreadable. Shows nothing.
void LoadCaptions(App& app);

// Writes the captions into the caption file of cardFileName, replacing it as a
// whole; false when it could not be written. Shows nothing.
bool SaveCaptions(App& app);

}  // namespace dorano
