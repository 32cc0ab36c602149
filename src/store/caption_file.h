// The caption file beside a card file: one 45-byte record holding the three
// captions of the free fields, each a length byte and 14 CP852 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/atomic_replace.h"
#include "platform/file_system.h"
#include "text/short_str.h"

namespace dorano {

inline constexpr std::size_t kCaptionRecordSize = 45;

// The captions of the three free fields, CP852.
using CustomLabels = std::array<ShortStr<14>, 3>;

// "Vlastní 1" to "Vlastní 3": a card file without a caption file of its own.
CustomLabels DefaultCustomLabels();

// The caption file of a card file (both paths as the system names them): the
// card file's name without its last three characters, then "ksp" (ADRESY.KRT
// gives ADRESY.ksp, SEZNAM gives SEZksp);
// where no file of that name exists, the one file that matches it ignoring
// letter case (ADRESY.KSP).
std::string CaptionFileName(FileSystem& fs, std::string_view cardFileName);

// The captions in the caption file of cardFileName, or the defaults when that
// file is missing, short, unreadable or a symbolic link (never followed: the
// save replaces the link itself).
CustomLabels LoadCaptions(FileSystem& fs, std::string_view cardFileName);

// The caption file's one record holding labels.
std::array<uint8_t, kCaptionRecordSize> CaptionRecordOf(const CustomLabels& labels);

// Writes labels into the caption file of cardFileName, replacing it as a
// whole as options tell (platform/atomic_replace.h); 0 or the errno of the
// failure.
[[nodiscard]] int SaveCaptions(FileSystem& fs, std::string_view cardFileName, const CustomLabels& labels,
                               const ReplaceOptions& options = {});

}  // namespace dorano
