/*
 * Looks TMPDIR up afresh on each call and returns its own copy.
 */
#include "platform/temporary_directory.h"

#include <cstdlib>

namespace dorano {

std::string TemporaryDirectory() {
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir == nullptr || *tmpdir == '\0') return "/tmp";
  return tmpdir;
}

}  // namespace dorano
