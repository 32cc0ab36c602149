/*
 * Follows the /proc/self/exe link, which Linux points at the running executable.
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

}  // namespace dorano
