/*
 * Reads the running program's path from Linux's /proc and cuts it after the last slash, so
 * "/opt/x/prog" gives "/opt/x/" and a failed lookup gives an empty folder.
 */
#include "platform/program_path.h"

#include <climits>
#include <cstdlib>

namespace dorano {

std::string ProgramFilePath() {
  char resolved[PATH_MAX];
  if (realpath("/proc/self/exe", resolved) == nullptr) return {};
  return resolved;
}

std::string ProgramDirectoryOf(std::string_view programPath) {
  const auto slash = programPath.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(programPath.substr(0, slash + 1));
}

std::string ProgramDirectory() { return ProgramDirectoryOf(ProgramFilePath()); }

}  // namespace dorano
