// Every file access of the program goes through this small interface: the
// POSIX implementation for real use, a fault-injecting wrapper in tests. Every
// call returns 0 or the errno of its failure; nothing here throws. Paths are
// the system's bytes, as it gives them; the CP852 names shown on screen become
// paths through SystemFileName (platform/file_names.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace dorano {

enum class OpenMode {
  ReadOnly,         // an existing regular file, read access
  ReadWrite,        // an existing regular file, read and write, not truncated
  Create,           // create or truncate, read and write
  CreateExclusive,  // create a new file, failing when the name exists
  // As ReadOnly and ReadWrite, but a name that is a symbolic link fails with
  // ELOOP: for the files that anyone who can write the folder could plant.
  ReadOnlyNotLink,
  ReadWriteNotLink,
};

enum class FileKind { Missing, Regular, Directory, Other };

struct FileStatus {
  FileKind kind = FileKind::Missing;  // of the file a link points to
  uint32_t mode = 0;                  // permission bits
  bool isSymlink = false;             // the name itself is a symbolic link
  bool linkByUserOrRoot = false;      // a link made by the running user or root
  uint64_t device = 0;                // with inode, which file it is
  uint64_t inode = 0;
  uint32_t user = 0;   // the owner
  uint32_t group = 0;  // the owning group
  uint64_t links = 1;  // the names the file has (hard links)
  uint64_t size = 0;
  int64_t modified = 0;  // the last write, in nanoseconds since 1970
};

// For OpenFile::SetOwner: the owner or group stays as it is.
inline constexpr uint32_t kKeepOwner = UINT32_MAX;

// Whether two statuses describe the same file (not merely equal contents).
inline bool SameFile(const FileStatus& a, const FileStatus& b) {
  return a.kind != FileKind::Missing && a.device == b.device && a.inode == b.inode;
}

// Whether two statuses of a file, one taken after the other, show it as it
// was: the same file, of the same size, written last at the same moment.
inline bool UnchangedBetween(const FileStatus& before, const FileStatus& after) {
  return SameFile(before, after) && before.size == after.size && before.modified == after.modified;
}

// Whether user may rename another file over file, which lies in directory,
// as the system decides it: a sticky directory (mode 01000, as /tmp) lets
// only root, the file's owner and the directory's owner take a file's name.
inline bool MayRenameOver(const FileStatus& directory, const FileStatus& file, uint32_t user) {
  constexpr uint32_t kStickyBit = 01000;
  return (directory.mode & kStickyBit) == 0 || user == 0 || file.user == user || directory.user == user;
}

class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Reads up to data.size() bytes at offset; count is less at the end of file.
  virtual int ReadAt(uint64_t offset, std::span<uint8_t> data, std::size_t& count) = 0;
  // Writes all of data at offset.
  [[nodiscard]] virtual int WriteAt(uint64_t offset, std::span<const uint8_t> data) = 0;
  virtual int Size(uint64_t& size) = 0;
  // The kind, permission bits, identity, size and last write of the open file.
  virtual int Status(FileStatus& status) = 0;
  [[nodiscard]] virtual int Truncate(uint64_t size) = 0;
  [[nodiscard]] virtual int Sync() = 0;
  [[nodiscard]] virtual int SetMode(uint32_t mode) = 0;
  // Gives the file an owner and a group (either kKeepOwner); EPERM where the
  // process may not.
  [[nodiscard]] virtual int SetOwner(uint32_t user, uint32_t group) = 0;
  // An exclusive advisory lock, not waiting; EWOULDBLOCK when held elsewhere.
  virtual int TryLock() = 0;
  // Closes the file; the object is unusable afterwards, whatever the result.
  virtual int Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Only regular files open; a directory gives EISDIR, anything else ENXIO.
  virtual int Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) = 0;
  // A missing name is success with kind Missing.
  virtual int Status(const std::string& path, FileStatus& status) = 0;
  virtual int Remove(const std::string& path) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // As Rename, but EEXIST where any file (a symbolic link too) holds the
  // name to: nothing is ever replaced.
  virtual int RenameNoReplace(const std::string& from, const std::string& to) = 0;
  virtual int SyncDirectory(const std::string& directory) = 0;
  // The names in a directory ("." for the current one), "." and ".." left out.
  virtual int ListDirectory(const std::string& directory, std::vector<std::string>& names) = 0;
  // The file a symbolic link finally points to (the path itself when it is none).
  virtual int ResolveLinks(const std::string& path, std::string& target) = 0;
  // The user the program runs as (its effective user id).
  virtual uint32_t RunningUser() = 0;
};

// The real file system: paths go to the system and come back from it as they
// are, so that a folder named in letters CP852 lacks is still reached.
class PosixFileSystem : public FileSystem {
 public:
  int Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override;
  int Status(const std::string& path, FileStatus& status) override;
  int Remove(const std::string& path) override;
  int Rename(const std::string& from, const std::string& to) override;
  int RenameNoReplace(const std::string& from, const std::string& to) override;
  int SyncDirectory(const std::string& directory) override;
  int ListDirectory(const std::string& directory, std::vector<std::string>& names) override;
  int ResolveLinks(const std::string& path, std::string& target) override;
  uint32_t RunningUser() override;
};

}  // namespace dorano
