// Finding the file a user named. Card files and their caption files often come
// from case-insensitive file systems (ADRESY.KRT beside ADRESY.KSP), so a name
// that does not exist is matched, ignoring letter case, against the names in
// its directory.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace dorano {

// The name itself when a file (or link, or directory) of that name exists or
// when no unique match exists; otherwise the one name in the same directory
// that equals it ignoring letter case, with the same directory part.
std::string ResolveFileName(FileSystem& fs, const std::string& name);

}  // namespace dorano
