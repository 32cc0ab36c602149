/*
 * Accepts a name only if converting it to CP852 and back reproduces it exactly, so one altered by
 * the conversion yields nullopt.
 */
#include "cli/command_line_path.h"

#include <cstdlib>

#include "platform/cp852.h"

namespace dorano {

std::optional<std::string> Cp852PathOf(std::string_view utf8) {
  std::string cp852 = Cp852FromUtf8(utf8);
  if (cp852.empty() || Utf8FromCp852(cp852) != utf8) return std::nullopt;
  return cp852;
}

std::string TemporaryDirectory() {
  const char* tmpdir = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  if (tmpdir == nullptr || *tmpdir == '\0') return "/tmp";
  return Cp852PathOf(tmpdir).value_or("/tmp");
}

}  // namespace dorano
