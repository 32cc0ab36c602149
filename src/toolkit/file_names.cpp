/*
 * Looks for the single directory entry that equals a name apart from letter case, and hands the
 * name back unchanged at every step that leaves doubt.
 */
#include "toolkit/file_names.h"

#include <vector>

#include "platform/atomic_replace.h"
#include "toolkit/czech_text.h"

namespace dorano {

std::string ResolveFileName(FileSystem& fs, const std::string& name) {
  FileStatus status;
  if (fs.Status(name, status) != 0 || status.kind != FileKind::Missing || status.isSymlink) return name;
  const std::string directory = DirectoryPartOf(name);
  std::vector<std::string> names;
  if (fs.ListDirectory(directory.empty() ? "." : directory, names) != 0) return name;
  const std::string wanted = CzechUpperString(name.substr(directory.size()));
  std::string match;
  int matches = 0;
  for (const std::string& candidate : names) {
    if (CzechUpperString(candidate) == wanted) {
      match = candidate;
      ++matches;
    }
  }
  // With A.KRT and a.krt both matching A.krt, the choice is open and the name stays.
  return matches == 1 ? directory + match : name;
}

}  // namespace dorano
