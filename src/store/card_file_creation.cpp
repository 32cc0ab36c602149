#include "store/card_file_creation.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/atomic_replace.h"

namespace dorano {
namespace {

// Records encoded per write.
constexpr std::size_t kWriteRecords = 1024;

// A temporary file beside a name, locked from its creation on, so that no
// other copy's sweep of leftovers takes it away, and removed again unless
// it got the name.
class Temporary {
 public:
  Temporary(FileSystem& fs, const std::string& beside) : fs_(fs) {
    error_ = CreateTemporaryBeside(fs, beside, path_, file_);
    if (!error_) error_ = file_->TryLock();
  }
  ~Temporary() {
    if (file_) file_->Close();
    if (!named_ && !path_.empty()) fs_.Remove(path_);
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int error() const { return error_; }
  OpenFile& file() { return *file_; }
  const std::string& path() const { return path_; }
  void Named() { named_ = true; }

 private:
  FileSystem& fs_;
  std::string path_;
  std::unique_ptr<OpenFile> file_;
  int error_ = 0;
  bool named_ = false;
};

int WriteSortedCards(OpenFile& out, const std::vector<Card>& cards) {
  const std::vector<std::size_t> order = SortCards(cards).order;
  std::vector<uint8_t> buffer(kWriteRecords * kCardSize);
  uint64_t written = 0;
  for (std::size_t first = 0; first < order.size(); first += kWriteRecords) {
    const std::size_t count = std::min(kWriteRecords, order.size() - first);
    for (std::size_t i = 0; i < count; ++i)
      EncodeCard(cards[order[first + i]], std::span<uint8_t, kCardSize>(buffer.data() + i * kCardSize, kCardSize));
    if (const int error = out.WriteAt(written, std::span<const uint8_t>(buffer.data(), count * kCardSize)))
      return error;
    written += count * kCardSize;
  }
  return 0;
}

// An older caption file, held locked while the new one is made: two copies
// making the same card file take turns over it, and a failed creation gives
// it back its captions.
struct OlderCaptions {
  std::unique_ptr<OpenFile> file;
  std::array<uint8_t, kCaptionRecordSize> bytes{};
  bool readable = false;
};

}  // namespace

int CreateCardFile(FileSystem& fs, const std::string& name, const std::vector<Card>& cards,
                   const CustomLabels& captions) {
  const std::string captionName = CaptionFileName(fs, name);
  FileStatus captionStatus;
  if (const int error = fs.Status(captionName, captionStatus)) return error;
  const bool hadCaptions = captionStatus.kind != FileKind::Missing || captionStatus.isSymlink;
  OlderCaptions older;
  if (hadCaptions && fs.Open(captionName, OpenMode::ReadOnlyNotLink, older.file) == 0) {
    if (older.file->TryLock() != 0) return EEXIST;
    std::size_t got = 0;
    older.readable = older.file->ReadAt(0, older.bytes, got) == 0 && got == older.bytes.size();
  }
  // Leftovers of creations that were killed; a creation under way holds its
  // temporary files locked.
  RemoveStaleTemporaries(fs, name);
  RemoveStaleTemporaries(fs, captionName);

  Temporary cardTemp(fs, name);
  int error = cardTemp.error();
  if (!error) error = WriteSortedCards(cardTemp.file(), cards);
  if (!error) error = cardTemp.file().Sync();
  if (error) return error;
  Temporary captionTemp(fs, captionName);
  error = captionTemp.error();
  if (!error) error = captionTemp.file().WriteAt(0, CaptionRecordOf(captions));
  if (!error) error = captionTemp.file().Sync();
  if (error) return error;

  FileStatus named;
  if ((error = fs.Status(name, named))) return error;
  if (named.kind != FileKind::Missing || named.isSymlink) return EEXIST;
  // Over an older caption file, which this call holds; where there was none,
  // one that appeared meanwhile is another copy's creation.
  error =
      hadCaptions ? fs.Rename(captionTemp.path(), captionName) : fs.RenameNoReplace(captionTemp.path(), captionName);
  if (error) return error;
  captionTemp.Named();
  if ((error = fs.RenameNoReplace(cardTemp.path(), name))) {
    if (!hadCaptions) {
      fs.Remove(captionName);
    } else if (older.readable) {
      (void)ReplaceFileAtomically(fs, captionName, older.bytes);
    }
    return error;
  }
  cardTemp.Named();
  // One sync makes both renames durable: the names share the directory.
  return fs.SyncDirectory(DirectoryToSync(name));
}

}  // namespace dorano
