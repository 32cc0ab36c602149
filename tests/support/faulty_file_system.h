// A file system for tests that passes every call to a real one, records a
// trace of the calls, and fails chosen calls with a chosen errno: the k-th call
// of a kind, optionally with every later call of that kind, or every call of
// any kind from the n-th on, or every call of a chosen trace. The plan lives in this object, not in a global.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace dorano::test {

enum class FileCall {
  Open,
  Read,
  Write,
  Size,
  Truncate,
  Sync,
  SetMode,
  SetOwner,
  Lock,
  Close,
  Status,
  Remove,
  Rename,
  SyncDirectory,
  ListDirectory,
  ResolveLinks,
};
inline constexpr int kFileCallKinds = 16;
const char* FileCallName(FileCall call);

class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& real) : real_(real) {}

  // Fails the k-th call of kind counted from now (1-based) with error; with
  // andLater, every call of that kind after it too.
  void FailCall(FileCall kind, int k, int error, bool andLater = false);
  // Fails the n-th call of any kind counted from now, and with andLater every
  // call after it.
  void FailAnyCall(int n, int error, bool andLater = false);
  // Fails every call whose trace line (below) starts with prefix, e.g.
  // "open CreateExclusive" for a directory that refuses new files.
  void FailCallsStartingWith(std::string prefix, int error);
  void ClearFailures();

  int calls(FileCall kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  int totalCalls() const { return total_; }
  // "open ReadWrite adresy.krt", "write adresy.krt", ... in call order; failed
  // calls end in " -> errno".
  const std::vector<std::string>& trace() const { return trace_; }
  void ClearTrace() { trace_.clear(); }

  // Decides one call: 0 to pass it on, or the errno to fail it with.
  int Decide(FileCall kind, const std::string& what);

  int Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override;
  int Status(const std::string& path, FileStatus& status) override;
  int Remove(const std::string& path) override;
  int Rename(const std::string& from, const std::string& to) override;
  int RenameNoReplace(const std::string& from, const std::string& to) override;
  int SyncDirectory(const std::string& directory) override;
  int ListDirectory(const std::string& directory, std::vector<std::string>& names) override;
  int ResolveLinks(const std::string& path, std::string& target) override;
  uint32_t RunningUser() override { return real_.RunningUser(); }

 private:
  struct Plan {
    bool active = false;
    bool anyKind = false;
    FileCall kind = FileCall::Open;
    int remaining = 0;  // calls to pass before the failing one
    int error = 0;
    bool andLater = false;
    std::string prefix;  // when set, the calls it fails, whatever their kind
  };
  FileSystem& real_;
  // Calls may come from several threads at once (the import reads a large
  // source on several): each is counted, failed and traced whole.
  std::mutex decisions_;
  std::vector<Plan> plans_;
  std::array<int, kFileCallKinds> counts_{};
  int total_ = 0;
  std::vector<std::string> trace_;
};

}  // namespace dorano::test
