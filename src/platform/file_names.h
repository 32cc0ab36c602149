// Finding the file a user named, and the two ways between a name shown on
// screen (CP852) and the name on disk (the system's bytes). Card files and
// their caption files often come from case-insensitive file systems
// (ADRESY.KRT beside ADRESY.KSP), so a name that does not exist is matched,
// ignoring letter case, against the names in its directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace dorano {

// The name on disk of a name shown, typed or remembered in CP852.
std::string SystemFileName(std::string_view shown);
// The CP852 name to show for a name on disk, its letters written decomposed
// (a base letter and a combining mark, as macOS writes them) composed, or
// nothing where CP852 cannot spell it: such a name cannot be typed, and one
// shown with letters dropped would name another file.
std::optional<std::string> ShownFileName(std::string_view system);

// The path itself when a file (or link, or directory) of that name exists or
// when no unique match exists; otherwise the one name in the same directory
// that ShownFileName shows as it, or else the one that equals it ignoring
// letter case, with the same directory part. Paths are the system's bytes;
// only names CP852 can spell are matched.
std::string ResolveFileName(FileSystem& fs, const std::string& path);

}  // namespace dorano
