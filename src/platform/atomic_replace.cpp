#include "platform/atomic_replace.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace dorano {
namespace {

// A name taken this many times in a row means something other than chance.
constexpr int kTemporaryAttempts = 100;
constexpr std::size_t kRandomDigits = 12;
constexpr std::string_view kTemporaryMark = ".dorano-tmp";
// Of the file's name, a temporary's carries what leaves room within NAME_MAX
// for the dot before it, the mark and the digits after it.
constexpr std::size_t kBaseRoom = NAME_MAX - 1 - kTemporaryMark.size() - kRandomDigits;

// The name of every temporary file for base: this, then hexadecimal digits.
// Files whose names agree in their first kBaseRoom bytes share it, so that
// one sweeps the other's leftovers too, which nobody holds.
std::string TemporaryPrefix(const std::string& base) {
  std::string prefix(".");
  prefix.append(base, 0, kBaseRoom);
  prefix.append(kTemporaryMark);
  return prefix;
}

// Random, so that leftovers of killed commits never use the names up and two
// copies rarely meet on one.
std::string RandomDigits() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  uint64_t value = generator();
  std::string digits;
  for (std::size_t i = 0; i < kRandomDigits; ++i, value >>= 4) digits += "0123456789abcdef"[value & 15];
  return digits;
}

bool IsTemporaryOf(const std::string& name, const std::string& prefix) {
  return name.size() > prefix.size() && name.starts_with(prefix) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Locks a temporary file just created at tempPath. Until the lock is taken
// another copy's sweep may take the file for a leftover, lock it and remove
// it, so the name must still lead to the locked file afterwards; where it
// does not, or a sweep holds the lock (and so removes the file), EEXIST tells
// the caller to try another name. Any other failure removes the file again.
int LockFreshTemporary(FileSystem& fs, const std::string& tempPath, OpenFile& file) {
  int error = file.TryLock();
  if (error == EWOULDBLOCK) return EEXIST;
  FileStatus named, held;
  if (!error) error = fs.Status(tempPath, named);
  if (!error) error = file.Status(held);
  if (!error && !SameFile(named, held)) return EEXIST;
  if (error) fs.Remove(tempPath);
  return error;
}

// Rewrites an open file in place: the fallback where no temporary file can be
// made in its directory. The length is set only after the new bytes are in,
// so that a write the system refuses (a file-size limit, a full disk) leaves
// the old bytes rather than an empty file.
int RewriteInPlace(OpenFile& file, const ContentsWriter& write) {
  uint64_t size = 0;
  if (const int error = write(file, size)) return error;
  if (const int error = file.Truncate(size)) return error;
  return file.Sync();
}

// The old file's owner and group where the process may give them, else the
// group alone, else neither.
int GiveOwner(OpenFile& file, const FileStatus& owner) {
  const auto mayNot = [](int error) { return error == EPERM || error == EINVAL; };
  int error = file.SetOwner(owner.user, owner.group);
  if (mayNot(error)) error = file.SetOwner(kKeepOwner, owner.group);
  return mayNot(error) ? 0 : error;
}

// Whether target still names the file a replacement was meant for.
int CheckStillNamed(FileSystem& fs, const std::string& target, const FileStatus& replacing) {
  FileStatus named;
  if (const int error = fs.Status(target, named)) return error;
  return SameFile(named, replacing) ? 0 : ESTALE;
}

}  // namespace

std::string DirectoryPartOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string DirectoryToSync(const std::string& path) {
  const std::string directory = DirectoryPartOf(path);
  return directory.empty() ? std::string(".") : directory;
}

int CreateTemporaryBeside(FileSystem& fs, const std::string& path, std::string& tempPath,
                          std::unique_ptr<OpenFile>& file) {
  const std::string directory = DirectoryPartOf(path);
  const std::string prefix = directory + TemporaryPrefix(path.substr(directory.size()));
  int error = EEXIST;
  for (int attempt = 0; attempt < kTemporaryAttempts && error == EEXIST; ++attempt) {
    tempPath = prefix + RandomDigits();
    if ((error = fs.Open(tempPath, OpenMode::CreateExclusive, file))) continue;
    if ((error = LockFreshTemporary(fs, tempPath, *file))) {
      file->Close();
      file.reset();
    }
  }
  return error;
}

void RemoveStaleTemporaries(FileSystem& fs, const std::string& path) {
  const std::string directory = DirectoryPartOf(path);
  const std::string prefix = TemporaryPrefix(path.substr(directory.size()));
  std::vector<std::string> names;
  if (fs.ListDirectory(DirectoryToSync(path), names) != 0) return;
  for (const std::string& name : names) {
    if (!IsTemporaryOf(name, prefix)) continue;
    // The lock is held while the name goes, so no commit can start on it.
    std::unique_ptr<OpenFile> leftover;
    if (fs.Open(directory + name, OpenMode::ReadOnly, leftover) != 0) continue;
    if (leftover->TryLock() == 0) fs.Remove(directory + name);
    leftover->Close();
  }
}

int CompleteReplacement(FileSystem& fs, const std::string& target, const std::string& tempPath,
                        std::unique_ptr<OpenFile> temp, const ReplacementSteps& steps) {
  int error = steps.write(*temp);
  if (!error && steps.owner) error = GiveOwner(*temp, *steps.owner);
  if (!error && steps.mode) error = temp->SetMode(*steps.mode);
  // A failed sync is never retried and never followed by the rename: the
  // data may not have reached the disk.
  if (!error) error = temp->Sync();
  if (!error && steps.replacing) error = CheckStillNamed(fs, target, *steps.replacing);
  if (!error) error = fs.Rename(tempPath, target);
  if (error) {
    temp->Close();
    fs.Remove(tempPath);
    return error;
  }
  // Closed only once it has the target's name: its lock keeps other copies'
  // sweeps of leftovers from taking it away until then.
  int closeError = 0;
  if (steps.adopt) {
    steps.adopt(std::move(temp));
  } else {
    closeError = temp->Close();
  }
  // Without the directory sync a power loss could forget the rename.
  const int syncError = steps.syncDirectory ? fs.SyncDirectory(DirectoryToSync(target)) : 0;
  return closeError ? closeError : syncError;
}

int ReplaceFileAtomically(FileSystem& fs, const std::string& path, std::span<const uint8_t> contents,
                          const ReplaceOptions& options) {
  return ReplaceFileAtomically(
      fs, path,
      [contents](OpenFile& file, uint64_t& size) {
        size = contents.size();
        return file.WriteAt(0, contents);
      },
      options);
}

int ReplaceFileAtomically(FileSystem& fs, const std::string& path, const ContentsWriter& write,
                          const ReplaceOptions& options) {
  FileStatus status;
  if (const int error = fs.Status(path, status)) return error;
  // A link is replaced as a name of its own, never followed: anyone who may
  // write the folder could otherwise point it at any file the user may write.
  const bool replacesFile = status.kind != FileKind::Missing && !status.isSymlink;
  std::unique_ptr<OpenFile> existing;
  if (replacesFile) {
    // A file the user may not write is not replaced behind their back,
    // unless the caller says so; a link planted since the status fails here
    // either way.
    const int error = fs.Open(path, OpenMode::ReadWriteNotLink, existing);
    const bool mayNotWrite = error == EACCES || error == EPERM;
    if (error && !(mayNotWrite && options.replacesUnwritableFile)) return error;
  }

  // Without this, leftovers of killed replacements would pile up for good.
  RemoveStaleTemporaries(fs, path);
  std::string tempPath;
  std::unique_ptr<OpenFile> temp;
  if (const int error = CreateTemporaryBeside(fs, path, tempPath, temp)) {
    const bool refused = error == EACCES || error == EPERM || error == EROFS;
    if (!existing || !refused || options.whereNoTemporary == WhereNoTemporary::kRefuse) {
      if (existing) existing->Close();
      return error;
    }
    const int rewriteError = RewriteInPlace(*existing, write);
    const int closeError = existing->Close();
    return rewriteError ? rewriteError : closeError;
  }
  if (existing) existing->Close();

  ReplacementSteps steps;
  steps.syncDirectory = options.syncDirectory;
  steps.write = [&write](OpenFile& file) {
    uint64_t size = 0;
    return write(file, size);
  };
  if (options.attributesOf || replacesFile) {
    const FileStatus& attributes = options.attributesOf ? *options.attributesOf : status;
    steps.owner = attributes;
    steps.mode = attributes.mode;
  }
  return CompleteReplacement(fs, path, tempPath, std::move(temp), steps);
}

int ReplaceOwnFileAtomically(FileSystem& fs, const std::string& path, std::span<const uint8_t> contents) {
  return ReplaceFileAtomically(fs, path, contents,
                               ReplaceOptions{.attributesOf = std::nullopt, .replacesUnwritableFile = true});
}

}  // namespace dorano
