/*
 * Tells an import source's format by a given name, by a path's extension or by its content, and
 * lists a folder's vCard files. The name and extension tests look at text alone, and their nullopt
 * leaves the choice to the caller. Only the content test reads the source, and it rewinds it for
 * the reader that follows. The folder listing filters by the same extension rule as a single path.
 */
#include "cli/commands/import_format.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/ascii_case.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

// A line without a leading byte-order mark and the blanks around it.
std::string_view TrimmedLine(std::string_view line) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (line.starts_with(kBom)) line.remove_prefix(kBom.size());
  return Trimmed(line, " \t\r");
}

}  // namespace

std::optional<ImportFormat> FormatNamed(std::string_view name) {
  if (name == "vcard") return ImportFormat::kVcard;
  if (name == "csv") return ImportFormat::kCsv;
  if (name == "abook") return ImportFormat::kAbook;
  return std::nullopt;
}

std::optional<ImportFormat> FormatOfExtension(std::string_view path) {
  // Only the part after the last slash is searched for a dot, so "kniha.vcf/jan" has no extension.
  const std::size_t slash = path.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = base.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = base.substr(dot + 1);
  if (EqualsIgnoringCase(extension, "vcf") || EqualsIgnoringCase(extension, "vcard")) return ImportFormat::kVcard;
  if (EqualsIgnoringCase(extension, "csv")) return ImportFormat::kCsv;
  return std::nullopt;
}

int HoldsVcardLine(ByteSource& source, bool& found) {
  constexpr std::string_view kBegin = "BEGIN:VCARD";
  // Only the start of a line can matter, so a long line is not kept whole.
  constexpr std::size_t kKept = 32;
  // A line that goes past kKept bytes is marked cut and never matches, even if the rest is blanks.
  found = false;
  std::vector<char> buffer(65536);
  std::string line;
  bool lineCut = false;
  const auto lineEnds = [&] {
    found = !lineCut && EqualsIgnoringCase(TrimmedLine(line), kBegin);
    line.clear();
    lineCut = false;
  };
  while (!found) {
    std::size_t count = 0;
    // A read error returns at once, without the rewind, and found is still false.
    if (const int error = source.Read(buffer, count)) return error;
    if (count == 0) {
      // The end of the source ends a last line that has no newline.
      lineEnds();
      break;
    }
    for (std::size_t i = 0; i < count && !found; ++i) {
      if (buffer[i] == '\n') {
        lineEnds();
      } else if (line.size() < kKept) {
        line.push_back(buffer[i]);
      } else {
        lineCut = true;
      }
    }
  }
  return source.Rewind();
}

int VcardFilesOf(FileSystem& fs, const std::string& folder, std::vector<std::string>& names) {
  if (const int error = fs.ListDirectory(folder, names)) return error;
  std::erase_if(names, [](const std::string& name) { return FormatOfExtension(name) != ImportFormat::kVcard; });
  std::ranges::sort(names);
  return 0;
}

std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // "kniha" and "kniha/" both give "kniha/jan.vcf".
  if (!path.ends_with('/')) path += '/';
  return path += name;
}

}  // namespace dorano
