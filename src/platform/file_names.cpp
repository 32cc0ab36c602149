/*
 * Converts file names between disk bytes and CP852, and looks a missing name up in its directory.
 * The lookup compares names in their CP852 form, so both sides pass through the same composing and
 * round-trip check.
 */
#include "platform/file_names.h"

#include <vector>

#include "platform/atomic_replace.h"
#include "text/composed_letters.h"
#include "text/cp852.h"
#include "text/czech_text.h"

namespace dorano {

std::string SystemFileName(std::string_view shown) { return Utf8FromCp852(shown); }

std::optional<std::string> ShownFileName(std::string_view system) {
  const std::string composed = ComposeCp852Letters(system);
  std::string shown = Cp852FromUtf8(composed);
  // Cp852FromUtf8 drops letters CP852 lacks, so only converting back reveals a loss.
  if (Utf8FromCp852(shown) != composed) return std::nullopt;
  return shown;
}

std::string ResolveFileName(FileSystem& fs, const std::string& path) {
  FileStatus status;
  // A dangling link has kind Missing too, but its name exists, so it is kept.
  if (fs.Status(path, status) != 0 || status.kind != FileKind::Missing || status.isSymlink) return path;
  const std::string directory = DirectoryPartOf(path);
  const std::optional<std::string> wanted = ShownFileName(path.substr(directory.size()));
  if (!wanted) return path;
  std::vector<std::string> names;
  if (fs.ListDirectory(DirectoryToSync(path), names) != 0) return path;
  // A name shown alike (written decomposed) is the name itself; only where
  // there is none does letter case count for nothing.
  const std::string wantedUpper = CzechUpperString(*wanted);
  std::string same, sameUpper;
  int sames = 0, sameUppers = 0;
  for (const std::string& candidate : names) {
    const std::optional<std::string> shown = ShownFileName(candidate);
    if (!shown) continue;
    if (*shown == *wanted) {
      same = candidate;
      ++sames;
    }
    if (CzechUpperString(*shown) == wantedUpper) {
      sameUpper = candidate;
      ++sameUppers;
    }
  }
  // Two names shown alike are ambiguous: the path comes back unchanged, without falling back to
  // letter case.
  if (sames > 0) return sames == 1 ? directory + same : path;
  // With ADRESY.KSP and Adresy.ksp on disk, adresy.ksp counts two and stays unresolved.
  return sameUppers == 1 ? directory + sameUpper : path;
}

}  // namespace dorano
