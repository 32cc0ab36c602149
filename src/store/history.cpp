#include "store/history.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/atomic_replace.h"

namespace dorano {
namespace {

// Three names of a length byte and 12 characters, then the count byte.
constexpr std::size_t kNameFieldSize = 1 + FileName::kCapacity;
constexpr std::size_t kCountOffset = 3 * kNameFieldSize;
constexpr std::size_t kRecordSize = kCountOffset + 1;
using HistoryRecord = std::array<uint8_t, kRecordSize>;

// Opens the history for reading, creating a missing one as an empty record.
// Only a missing file is created: one that exists but cannot be opened (no
// read permission, an I/O error) would otherwise lose the names it holds.
bool OpenForReading(FileSystem& fs, const std::string& path, std::unique_ptr<OpenFile>& file) {
  if (fs.Open(path, OpenMode::ReadOnlyNotLink, file) == 0) return true;
  FileStatus status;
  if (fs.Status(path, status) != 0 || status.kind != FileKind::Missing) return false;
  // Created whole or not at all, so a failure never leaves a short file that
  // would switch the history off for good.
  const HistoryRecord empty{};
  if (ReplaceFileAtomically(fs, path, empty) != 0) return false;
  return fs.Open(path, OpenMode::ReadOnlyNotLink, file) == 0;
}

// A file shorter than the record (emptied, cut short, or not ours) fails
// the read: it is left as it is, and the history stays off for the run.
bool ReadRecord(FileSystem& fs, const std::string& path, HistoryRecord& record) {
  // A symbolic link in the history's place was planted by someone else: its
  // target is neither read nor written, and the next save replaces the link.
  FileStatus status;
  if (fs.Status(path, status) == 0 && status.isSymlink) {
    record = {};
    return true;
  }
  std::unique_ptr<OpenFile> file;
  if (!OpenForReading(fs, path, file)) return false;
  std::size_t count = 0;
  const int readError = file->ReadAt(0, record, count);
  const int closeError = file->Close();
  return readError == 0 && closeError == 0 && count == kRecordSize;
}

// A name the program itself remembers is a plain file name of the current
// folder. Anything else came from outside: a "/" or ".." would open a file
// elsewhere (as root, any file), and control bytes would show it as another
// name.
bool IsPlainFileName(std::string_view name) {
  return name != "." && name != ".." && std::none_of(name.begin(), name.end(), [](char c) {
           const auto byte = static_cast<uint8_t>(c);
           return c == '/' || byte < 32 || byte == 127;
         });
}

FileName DecodeName(const HistoryRecord& record, std::size_t index) {
  const uint8_t* field = record.data() + index * kNameFieldSize;
  const std::size_t length = std::min<std::size_t>(field[0], FileName::kCapacity);
  const std::string_view name(reinterpret_cast<const char*>(field + 1), length);
  return IsPlainFileName(name) ? FileName(name) : FileName();
}

HistoryRecord EncodeRecord(const History& history) {
  HistoryRecord record{};
  for (std::size_t i = 0; i < history.names.size(); ++i) {
    const FileName& name = history.names[i];
    uint8_t* field = record.data() + i * kNameFieldSize;
    field[0] = name.length;
    std::copy(name.chars.begin(), name.chars.end(), field + 1);
  }
  record[kCountOffset] = history.count;
  return record;
}

}  // namespace

History LoadHistory(FileSystem& fs, const std::string& path) {
  HistoryRecord record{};
  History history;
  if (!ReadRecord(fs, path, record)) return history;
  for (std::size_t i = 0; i < history.names.size(); ++i) history.names[i] = DecodeName(record, i);
  history.count = record[kCountOffset];
  history.loaded = true;
  return history;
}

void RememberFile(History& history, const FileName& name) {
  if (!history.loaded) return;
  auto& [first, second, third] = history.names;
  if (name == second) {
    second = first;
    first = name;
  }
  if (name == third) {
    third = second;
    second = first;
    first = name;
  }
  if (!(name == first) && !(name == second) && !(name == third)) {
    third = second;
    second = first;
    first = name;
  }
  history.count = !third.empty() ? 3 : !second.empty() ? 2 : !first.empty() ? 1 : 0;
}

int SaveHistory(FileSystem& fs, const std::string& path, const History& history) {
  if (!history.loaded) return 0;
  // The folder is the user's even where root's run left the file behind.
  return ReplaceOwnFileAtomically(fs, path, EncodeRecord(history));
}

}  // namespace dorano
