#include "platform/atomic_replace.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <vector>

namespace dorano {
namespace {

constexpr int kTemporaryAttempts = 100;

// The name of every temporary file for base: this, then the attempt number.
std::string TemporaryPrefix(const std::string& base) { return "." + base + ".dorano-tmp"; }

// Rewrites an open file in place: the fallback where no temporary file can be
// made in its directory.
int RewriteInPlace(OpenFile& file, std::span<const uint8_t> contents) {
  if (const int error = file.Truncate(0)) return error;
  if (const int error = file.WriteAt(0, contents)) return error;
  return file.Sync();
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
  const std::string base = path.substr(directory.size());
  int error = EEXIST;
  for (int attempt = 0; attempt < kTemporaryAttempts && error == EEXIST; ++attempt) {
    tempPath = directory + TemporaryPrefix(base) + std::to_string(attempt);
    error = fs.Open(tempPath, OpenMode::CreateExclusive, file);
  }
  return error;
}

void RemoveStaleTemporaries(FileSystem& fs, const std::string& path) {
  const std::string directory = DirectoryPartOf(path);
  const std::string prefix = TemporaryPrefix(path.substr(directory.size()));
  std::vector<std::string> names;
  if (fs.ListDirectory(DirectoryToSync(path), names) != 0) return;
  for (const std::string& name : names) {
    const bool numbered = name.size() > prefix.size() && name.starts_with(prefix) &&
                          std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    if (numbered) fs.Remove(directory + name);
  }
}

int CompleteReplacement(FileSystem& fs, const std::string& target, const std::string& tempPath,
                        std::unique_ptr<OpenFile> temp, const ReplacementSteps& steps) {
  int error = steps.lock ? temp->TryLock() : 0;
  if (!error) error = steps.write(*temp);
  if (!error && steps.mode) error = temp->SetMode(*steps.mode);
  // A failed sync is never retried and never followed by the rename: the
  // data may not have reached the disk.
  if (!error) error = temp->Sync();
  if (!steps.adopt) {
    const int closeError = temp->Close();
    temp.reset();
    if (!error) error = closeError;
  }
  if (!error) error = fs.Rename(tempPath, target);
  if (error) {
    if (temp) temp->Close();
    fs.Remove(tempPath);
    return error;
  }
  if (steps.adopt) steps.adopt(std::move(temp));
  // Without the directory sync a power loss could forget the rename.
  return fs.SyncDirectory(DirectoryToSync(target));
}

int ReplaceFileAtomically(FileSystem& fs, const std::string& path, std::span<const uint8_t> contents) {
  std::string target = path;
  FileStatus status;
  if (const int error = fs.Status(path, status)) return error;
  if (status.isSymlink && status.kind != FileKind::Missing) {
    if (const int error = fs.ResolveLinks(path, target)) return error;
  }
  std::unique_ptr<OpenFile> existing;
  if (status.kind != FileKind::Missing) {
    // A file the user may not write is not replaced behind their back.
    if (const int error = fs.Open(target, OpenMode::ReadWrite, existing)) return error;
  }

  std::string tempPath;
  std::unique_ptr<OpenFile> temp;
  if (const int error = CreateTemporaryBeside(fs, target, tempPath, temp)) {
    if (!existing || (error != EACCES && error != EPERM && error != EROFS)) {
      if (existing) existing->Close();
      return error;
    }
    const int rewriteError = RewriteInPlace(*existing, contents);
    const int closeError = existing->Close();
    return rewriteError ? rewriteError : closeError;
  }
  if (existing) existing->Close();

  ReplacementSteps steps;
  steps.write = [contents](OpenFile& file) { return file.WriteAt(0, contents); };
  if (status.kind != FileKind::Missing) steps.mode = status.mode;
  return CompleteReplacement(fs, target, tempPath, std::move(temp), steps);
}

}  // namespace dorano
