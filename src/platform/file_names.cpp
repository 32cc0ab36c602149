#include "platform/file_names.h"

#include <vector>

#include "platform/atomic_replace.h"
#include "text/cp852.h"
#include "text/czech_text.h"

namespace dorano {

std::string SystemFileName(std::string_view shown) { return Utf8FromCp852(shown); }

std::optional<std::string> ShownFileName(std::string_view system) {
  std::string shown = Cp852FromUtf8(system);
  if (Utf8FromCp852(shown) != system) return std::nullopt;
  return shown;
}

std::string ResolveFileName(FileSystem& fs, const std::string& path) {
  FileStatus status;
  if (fs.Status(path, status) != 0 || status.kind != FileKind::Missing || status.isSymlink) return path;
  const std::string directory = DirectoryPartOf(path);
  const std::optional<std::string> wanted = ShownFileName(path.substr(directory.size()));
  if (!wanted) return path;
  std::vector<std::string> names;
  if (fs.ListDirectory(DirectoryToSync(path), names) != 0) return path;
  const std::string wantedUpper = CzechUpperString(*wanted);
  std::string match;
  int matches = 0;
  for (const std::string& candidate : names) {
    const std::optional<std::string> shown = ShownFileName(candidate);
    if (shown && CzechUpperString(*shown) == wantedUpper) {
      match = candidate;
      ++matches;
    }
  }
  return matches == 1 ? directory + match : path;
}

}  // namespace dorano
