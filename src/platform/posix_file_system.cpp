/*
 * Carries out the store's file operations with POSIX and Linux system calls. Open hands out a
 * PosixFile that owns its descriptor until Close or destruction, and reads and writes go through
 * it at explicit offsets, so no file position is shared between calls. The path operations work on
 * names alone. Apart from RunningUser, the operations report 0 for success or the errno value of
 * the call that failed.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/file_system.h"

namespace dorano {
namespace {

void FillStatus(const struct stat& st, FileStatus& status) {
  status.kind = S_ISREG(st.st_mode) ? FileKind::Regular : S_ISDIR(st.st_mode) ? FileKind::Directory : FileKind::Other;
  // Keeps the permission bits along with set-user-ID, set-group-ID and sticky, and drops the file
  // type bits.
  status.mode = st.st_mode & 07777;
  status.device = static_cast<uint64_t>(st.st_dev);
  status.inode = static_cast<uint64_t>(st.st_ino);
  status.user = static_cast<uint32_t>(st.st_uid);
  status.group = static_cast<uint32_t>(st.st_gid);
  status.links = static_cast<uint64_t>(st.st_nlink);
  status.size = static_cast<uint64_t>(st.st_size);
  constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
  // One count of nanoseconds since the epoch: 2 s and 5 ns give 2000000005.
  status.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * kNanosecondsPerSecond + st.st_mtim.tv_nsec;
}

class PosixFile : public OpenFile {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // Repeats pread until the span is full, since one call may deliver less. The end of the file is
  // no error: 100 bytes asked for at offset 950 of a 1000-byte file give count 50 and result 0, so
  // callers must check count. After an error, count holds what was read before it.
  int ReadAt(uint64_t offset, std::span<uint8_t> data, std::size_t& count) override {
    count = 0;
    while (count < data.size()) {
      const ssize_t n = ::pread(fd_, data.data() + count, data.size() - count, static_cast<off_t>(offset + count));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) break;
      count += static_cast<std::size_t>(n);
    }
    return 0;
  }

  // A short write continues with the remaining bytes. On an error, the part already written stays
  // in the file.
  int WriteAt(uint64_t offset, std::span<const uint8_t> data) override {
    std::size_t done = 0;
    while (done < data.size()) {
      const ssize_t n = ::pwrite(fd_, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += static_cast<std::size_t>(n);
    }
    return 0;
  }

  int Size(uint64_t& size) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return errno;
    size = static_cast<uint64_t>(st.st_size);
    return 0;
  }

  int Status(FileStatus& status) override {
    status = {};
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return errno;
    FillStatus(st, status);
    return 0;
  }

  int Truncate(uint64_t size) override { return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 ? 0 : errno; }
  int Sync() override { return ::fsync(fd_) == 0 ? 0 : errno; }
  int SetMode(uint32_t mode) override { return ::fchmod(fd_, static_cast<mode_t>(mode)) == 0 ? 0 : errno; }
  int SetOwner(uint32_t user, uint32_t group) override {
    return ::fchown(fd_, static_cast<uid_t>(user), static_cast<gid_t>(group)) == 0 ? 0 : errno;
  }
  // Does not wait: while another open of the file holds the lock, this returns EWOULDBLOCK. The
  // lock is advisory and belongs to the open file, so closing the descriptor gives it up.
  int TryLock() override { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0 ? 0 : errno; }

  int Close() override {
    const int fd = fd_;
    // Cleared before closing so that the destructor does not close the number again, which may by
    // then belong to another file.
    fd_ = -1;
    // The descriptor is gone after close even when it reports an error.
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace

int PosixFileSystem::Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) {
  file.reset();
  // O_NONBLOCK keeps a FIFO or device from blocking the open; only regular
  // files are accepted afterwards.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case OpenMode::ReadOnly: flags |= O_RDONLY; break;
    case OpenMode::ReadWrite: flags |= O_RDWR; break;
    case OpenMode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case OpenMode::CreateExclusive: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    case OpenMode::ReadOnlyNotLink: flags |= O_RDONLY | O_NOFOLLOW; break;
    case OpenMode::ReadWriteNotLink: flags |= O_RDWR | O_NOFOLLOW; break;
  }
  // The umask narrows 0666 for a newly created file.
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return error;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file = std::make_unique<PosixFile>(fd);
  return 0;
}

int PosixFileSystem::Status(const std::string& path, FileStatus& status) {
  status = {};
  const char* name = path.c_str();
  struct stat st {};
  // A missing path counts as success and leaves status at its defaults.
  if (::lstat(name, &st) != 0) return errno == ENOENT ? 0 : errno;
  status.isSymlink = S_ISLNK(st.st_mode);
  // Must come before stat, which overwrites the link's own owner in st with the target's.
  status.linkByUserOrRoot = status.isSymlink && (st.st_uid == 0 || st.st_uid == ::geteuid());
  // A link whose target is missing also returns 0, with only the two link fields set.
  if (status.isSymlink && ::stat(name, &st) != 0) return errno == ENOENT ? 0 : errno;
  FillStatus(st, status);
  return 0;
}

int PosixFileSystem::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // A file system without the flag: a second name that cannot replace
  // anything, then the first one taken away.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // link fails with EEXIST when the new name is taken, which keeps the promise not to replace.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

// Syncing the directory itself makes created, renamed and removed names durable; syncing a file
// need not cover its name.
int PosixFileSystem::SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

int PosixFileSystem::ListDirectory(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return errno;
  // readdir returns null both at the end and on failure; only errno tells them apart.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int error = errno;
  ::closedir(dir);
  return error;
}

int PosixFileSystem::ResolveLinks(const std::string& path, std::string& target) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return errno;
  target = resolved;
  return 0;
}

uint32_t PosixFileSystem::RunningUser() { return static_cast<uint32_t>(::geteuid()); }

}  // namespace dorano
