#include "store/card_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "platform/atomic_replace.h"
#include "platform/fatal_error.h"
#include "platform/file_names.h"

namespace dorano {
namespace {

// Opening for changes starts again when another copy renamed its commit over
// the name between our open and our lock; after this many tries (and once
// the wait for the lock is over) the file counts as held by the other copy.
constexpr int kOpenAttempts = 3;
// How long a wait for another copy's lock sleeps before it tries again: a
// little at random, so that many waiters do not all try at once.
constexpr int kLockRetryMinMs = 5;
constexpr int kLockRetrySpreadMs = 20;
// Records copied from the old file to the new one per read and write.
constexpr std::size_t kCopyRecords = 1024;

void SleepBeforeNextTry() {
  static thread_local std::minstd_rand generator{std::random_device{}()};
  const int ms = kLockRetryMinMs + static_cast<int>(generator() % kLockRetrySpreadMs);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Whether a commit could make its new file beside path: creates a temporary
// file there and removes it again. Only the creation decides; an empty probe
// that could not be removed is no reason to refuse changes.
int ProbeTemporaryBeside(FileSystem& fs, const std::string& path) {
  std::string probePath;
  std::unique_ptr<OpenFile> probe;
  if (const int error = CreateTemporaryBeside(fs, path, probePath, probe)) return error;
  probe->Close();
  fs.Remove(probePath);
  return 0;
}

// Whether a commit's rename may take the name of the file at path: a sticky
// folder (as /tmp) keeps the name of another user's file from anyone but
// root and the folder's owner.
int CheckRenameOver(FileSystem& fs, const std::string& path) {
  FileStatus file, directory;
  if (const int error = fs.Status(path, file)) return error;
  if (const int error = fs.Status(DirectoryToSync(path), directory)) return error;
  return MayRenameOver(directory, file, fs.RunningUser()) ? 0 : EACCES;
}

}  // namespace

int CardFile::Open(FileSystem& fs, const std::string& name, OpenMode mode, std::chrono::milliseconds lockWait) {
  Close();
  if (mode == OpenMode::Create) return EINVAL;
  fs_ = &fs;
  name_ = ResolveFileName(fs, name);
  commitTarget_ = name_;
  writable_ = mode != OpenMode::ReadOnly;
  const int error = writable_ ? OpenForChanges(mode, lockWait) : fs.Open(name_, OpenMode::ReadOnly, file_);
  if (error && file_) {
    file_->Close();
    file_.reset();
  }
  return error;
}

int CardFile::OpenForChanges(OpenMode mode, std::chrono::milliseconds lockWait) {
  const auto waitEnds = std::chrono::steady_clock::now() + lockWait;
  const auto mayTryAgain = [&](int attempt) {
    return attempt < kOpenAttempts || std::chrono::steady_clock::now() < waitEnds;
  };
  for (int attempt = 0; mayTryAgain(attempt); ++attempt) {
    bool created = false;
    int error = 0;
    const bool creation = mode == OpenMode::CreateExclusive;
    if (creation) {
      error = fs_->Open(name_, OpenMode::CreateExclusive, file_);
      created = error == 0;
    }
    if (!creation || error == EEXIST) error = fs_->Open(name_, OpenMode::ReadWrite, file_);
    if (error) return error;
    // A file this call created but cannot go on with is taken away again, so
    // a failed creation leaves no empty card file behind.
    const auto fail = [&](int failure) {
      if (created) {
        file_->Close();
        file_.reset();
        fs_->Remove(name_);
      }
      return failure;
    };
    // A lock taken on a file that another copy has meanwhile replaced holds
    // nothing: the name must still point at the locked file.
    error = file_->TryLock();
    // Another copy holds the file: its commit, or its closing, may be a
    // moment away.
    if (error == EWOULDBLOCK && std::chrono::steady_clock::now() < waitEnds) {
      file_->Close();
      file_.reset();
      SleepBeforeNextTry();
      continue;
    }
    if (error) return fail(error);
    FileStatus named, held;
    if ((error = fs_->Status(name_, named))) return fail(error);
    if ((error = file_->Status(held))) return fail(error);
    if (!SameFile(named, held)) {
      file_->Close();
      file_.reset();
      continue;
    }
    // Root may write any file; one that nobody may write is still offered
    // for reading only, as its owner meant.
    if ((held.mode & 0222) == 0) return fail(EACCES);
    // Records past the most a file is counted as holding would be lost by
    // the first commit.
    uint64_t size = 0;
    if ((error = file_->Size(size))) return fail(error);
    if (size / kCardSize > static_cast<uint64_t>(kMaxCountedRecords)) return fail(EFBIG);
    // A link is followed only where the user or root made it: one that
    // anyone else planted could point the commits at any file the user may
    // write.
    if (named.isSymlink && !named.linkByUserOrRoot) return fail(EACCES);
    if (named.isSymlink && (error = fs_->ResolveLinks(name_, commitTarget_))) return fail(error);
    // A commit that was killed leaves its temporary file; only the holder of
    // the lock may take it away, as no other copy can be committing now.
    RemoveStaleTemporaries(*fs_, commitTarget_);
    // Checked before anything changes, so that a file no commit could
    // replace is offered for reading only.
    if ((error = CheckRenameOver(*fs_, commitTarget_))) return fail(error);
    if ((error = ProbeTemporaryBeside(*fs_, commitTarget_))) return fail(error);
    return 0;
  }
  return EWOULDBLOCK;
}

void CardFile::DropStaged() {
  staged_ = false;
  records_.Clear();
  keptTail_ = {};
  readAhead_ = {};
}

int CardFile::Close() {
  DropStaged();
  writable_ = false;
  if (!file_) return 0;
  const int error = file_->Close();
  file_.reset();
  return error;
}

void CardFile::Fail(int error, const char* operation) const { ThrowFatal(error, operation, name_); }

uint64_t CardFile::DiskSize() {
  uint64_t size = 0;
  if (const int error = file_->Size(size)) Fail(error, kSizeOperation);
  return size;
}

int32_t CardFile::DiskCount() {
  return static_cast<int32_t>(std::min<uint64_t>(DiskSize() / kCardSize, kMaxCountedRecords));
}

int32_t CardFile::Count() {
  if (!file_) return 0;
  return staged_ ? records_.Count() : DiskCount();
}

bool CardFile::HasPartialTail() {
  if (!file_) return false;
  return staged_ ? keptTail_.size > 0 : DiskSize() % kCardSize != 0;
}

void CardFile::ReadDiskRecord(int32_t index, CardBytes& bytes) {
  if (index < 0) Fail(EINVAL, kReadOperation);
  const bool continuesPass = index == readAhead_.lastRead + 1;
  readAhead_.lastRead = index;
  const int32_t inWindow = index - readAhead_.first;
  if (continuesPass && inWindow >= 0 && inWindow < readAhead_.count) {
    std::memcpy(bytes.data(), readAhead_.bytes.data() + static_cast<std::size_t>(inWindow) * kCardSize, kCardSize);
    return;
  }
  readAhead_.count = 0;
  std::span<uint8_t> target(bytes);
  if (continuesPass) {
    readAhead_.bytes.resize(kCopyRecords * kCardSize);
    target = readAhead_.bytes;
  }
  std::size_t got = 0;
  if (const int error = file_->ReadAt(static_cast<uint64_t>(index) * kCardSize, target, got))
    Fail(error, kReadOperation);
  if (got < kCardSize) {
    DropStaged();
    throw CardFileShrank(kShortReadError, kReadOperation, name_);
  }
  if (continuesPass) {
    readAhead_.first = index;
    readAhead_.count = static_cast<int32_t>(got / kCardSize);
    std::memcpy(bytes.data(), readAhead_.bytes.data(), kCardSize);
  }
}

void CardFile::ReadRaw(int32_t index, CardBytes& bytes) {
  if (!file_) Fail(EBADF, kReadOperation);
  if (!staged_) return ReadDiskRecord(index, bytes);
  if (index < 0 || index >= records_.Count()) Fail(kShortReadError, kReadOperation);
  const StagedRecords::Source source = records_.Locate(index);
  if (source.card) {
    EncodeCard(*source.card, bytes);
  } else if (!source.bytes.empty()) {
    std::ranges::copy(source.bytes, bytes.begin());
  } else {
    ReadDiskRecord(source.diskRecord, bytes);
  }
}

FileStatus CardFile::DiskStatus() {
  if (!file_) Fail(EBADF, kSizeOperation);
  FileStatus status;
  if (const int error = file_->Status(status)) Fail(error, kSizeOperation);
  return status;
}

void CardFile::Read(int32_t index, Card& card) {
  CardBytes bytes;
  ReadRaw(index, bytes);
  card = DecodeCard(bytes);
}

void CardFile::BeginChange() {
  if (!file_ || !writable_) Fail(EBADF, kWriteOperation);
  if (staged_) return;
  changeBegan_ = DiskStatus();
  const int32_t diskCount = DiskCount();
  records_.KeepDiskRecords(diskCount);
  // A damaged file's last piece is no card to change, but it may be the
  // start of one that its owner can still mend: it goes on after the whole
  // records.
  keptTail_ = {.offset = static_cast<uint64_t>(diskCount) * kCardSize};
  keptTail_.size = DiskSize() - keptTail_.offset;
  staged_ = true;
}

void CardFile::StageInsert(int32_t index, const Card& card) {
  BeginChange();
  if (index < 0 || index > records_.Count()) Fail(EINVAL, kWriteOperation);
  records_.Insert(index, EncodeCard(card));
}

void CardFile::StageInsertAll(const std::vector<StagedRecords::Placement>& placements) {
  BeginChange();
  const int32_t count = records_.Count();
  int32_t previous = 0;
  for (const StagedRecords::Placement& placement : placements) {
    if (placement.index < previous || placement.index > count) Fail(EINVAL, kWriteOperation);
    previous = placement.index;
  }
  records_.InsertAll(placements);
}

void CardFile::StageRemove(int32_t index) {
  const bool firstChange = !staged_;
  BeginChange();
  if (index >= 0 && index >= records_.Count() && firstChange) {
    // The record was counted before another program cut the file.
    DropStaged();
    throw CardFileShrank(kShortReadError, kWriteOperation, name_);
  }
  if (index < 0 || index >= records_.Count()) Fail(EINVAL, kWriteOperation);
  records_.Remove(index);
}

void CardFile::StageEmpty() {
  BeginChange();
  records_.Clear();
}

void CardFile::StageRecords(const std::vector<CardBytes>& records) {
  BeginChange();
  records_.Clear();
  keptTail_ = {};
  for (const CardBytes& bytes : records) records_.Append(bytes);
}

int CardFile::WriteStaged(OpenFile& out) {
  std::vector<uint8_t> buffer(kCopyRecords * kCardSize);
  std::size_t filled = 0;
  uint64_t written = 0;
  const auto writeBuffer = [&]() {
    const int error = out.WriteAt(written, std::span<const uint8_t>(buffer.data(), filled));
    written += filled;
    filled = 0;
    return error;
  };
  const auto copy = [&](std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
      if (filled == buffer.size()) {
        if (const int error = writeBuffer()) return error;
      }
      const std::size_t part = std::min(bytes.size(), buffer.size() - filled);
      std::ranges::copy(bytes.first(part), buffer.begin() + static_cast<std::ptrdiff_t>(filled));
      filled += part;
      bytes = bytes.subspan(part);
    }
    return 0;
  };
  // Bytes kept from the old file are copied raw, so a card nobody changed
  // stays byte for byte as it was.
  const auto copyFromDisk = [&](uint64_t from, uint64_t left) {
    while (left > 0) {
      if (filled == buffer.size()) {
        if (const int error = writeBuffer()) return error;
      }
      const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(left, buffer.size() - filled));
      std::size_t got = 0;
      if (const int error = file_->ReadAt(from, std::span<uint8_t>(buffer.data() + filled, want), got)) return error;
      // The old file lost bytes since the change began.
      if (got != want) return EIO;
      filled += want;
      from += want;
      left -= want;
    }
    return 0;
  };
  for (const StagedRecords::Run& run : records_.runs()) {
    int error = 0;
    switch (run.from) {
      case StagedRecords::From::kDisk:
        error =
            copyFromDisk(static_cast<uint64_t>(run.first) * kCardSize, static_cast<uint64_t>(run.count) * kCardSize);
        break;
      case StagedRecords::From::kStaged: error = copy(records_.StagedBytes(run)); break;
      case StagedRecords::From::kBatch:
        // Encoded straight into the buffer: a batch is never held as records.
        for (int32_t i = run.first; i < run.first + run.count; ++i) {
          if (buffer.size() - filled < kCardSize && (error = writeBuffer())) break;
          EncodeCard(records_.BatchCard(i), std::span<uint8_t, kCardSize>(buffer.data() + filled, kCardSize));
          filled += kCardSize;
        }
        break;
    }
    if (error) return error;
  }
  if (const int error = copyFromDisk(keptTail_.offset, keptTail_.size)) return error;
  return filled ? writeBuffer() : 0;
}

int CardFile::Commit() {
  if (!staged_) return 0;
  staged_ = false;
  lastCommitRenamed_ = false;
  readAhead_ = {};
  FileStatus held;
  std::string tempPath;
  std::unique_ptr<OpenFile> temp;
  int error = file_->Status(held);
  // The staged changes were made on the file as it was: written since, by a
  // program that ignores the lock, it is no longer what they change.
  if (!error && !UnchangedBetween(changeBegan_, held)) error = ESTALE;
  if (!error) error = CreateTemporaryBeside(*fs_, commitTarget_, tempPath, temp);
  if (!error) {
    ReplacementSteps steps;
    steps.write = [this](OpenFile& out) { return WriteStaged(out); };
    steps.owner = held;
    steps.mode = held.mode;
    // Another copy that deleted the file, or a sync tool that renamed
    // another one over it, took the name from under the lock: writing over
    // it would bring the old file back and drop the other's changes.
    steps.replacing = held;
    // Only once the new file holds the name may the old file's lock go.
    // Nothing was written through the old file, so its close has nothing to
    // report.
    steps.adopt = [this](std::unique_ptr<OpenFile> fresh) {
      file_->Close();
      file_ = std::move(fresh);
      lastCommitRenamed_ = true;
    };
    error = CompleteReplacement(*fs_, commitTarget_, tempPath, std::move(temp), steps);
  }
  records_.Clear();
  keptTail_ = {};
  return error;
}

}  // namespace dorano
