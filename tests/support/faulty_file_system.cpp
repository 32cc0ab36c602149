/*
 * Puts one decision point, Decide, in front of the real file system: it counts a call, checks it
 * against the planned failures and writes its trace line. A nonzero answer goes straight back to
 * the caller and the real call is not made, except for closing a file. Open wraps the real handle
 * in a FaultyFile that reports to the same FaultyFileSystem, so calls on paths and on open files
 * share one set of plans, counters and trace.
 */
#include "support/faulty_file_system.h"

namespace dorano::test {
namespace {

const char* ModeName(OpenMode mode) {
  switch (mode) {
    case OpenMode::ReadOnly: return "ReadOnly";
    case OpenMode::ReadWrite: return "ReadWrite";
    case OpenMode::Create: return "Create";
    case OpenMode::CreateExclusive: return "CreateExclusive";
    case OpenMode::ReadOnlyNotLink: return "ReadOnlyNotLink";
    case OpenMode::ReadWriteNotLink: return "ReadWriteNotLink";
  }
  return "?";
}

// Owns the real handle but only refers to the file system, which must therefore outlive the files
// it opened. The path is the one given to Open, so after a rename the trace lines of an open file
// still carry the old name.
class FaultyFile : public OpenFile {
 public:
  FaultyFile(FaultyFileSystem& fs, std::unique_ptr<OpenFile> real, std::string path)
      : fs_(fs), real_(std::move(real)), path_(std::move(path)) {}

  int ReadAt(uint64_t offset, std::span<uint8_t> data, std::size_t& count) override {
    // Cleared before the decision, so an injected failure reports no bytes instead of the caller's
    // old count.
    count = 0;
    if (int e = fs_.Decide(FileCall::Read, "read " + path_)) return e;
    return real_->ReadAt(offset, data, count);
  }
  int WriteAt(uint64_t offset, std::span<const uint8_t> data) override {
    if (int e = fs_.Decide(FileCall::Write, "write " + path_)) return e;
    return real_->WriteAt(offset, data);
  }
  int Size(uint64_t& size) override {
    if (int e = fs_.Decide(FileCall::Size, "size " + path_)) return e;
    return real_->Size(size);
  }
  int Status(FileStatus& status) override {
    status = {};
    if (int e = fs_.Decide(FileCall::Status, "fstat " + path_)) return e;
    return real_->Status(status);
  }
  int Truncate(uint64_t size) override {
    if (int e = fs_.Decide(FileCall::Truncate, "truncate " + path_)) return e;
    return real_->Truncate(size);
  }
  int Sync() override {
    if (int e = fs_.Decide(FileCall::Sync, "fsync " + path_)) return e;
    return real_->Sync();
  }
  int SetMode(uint32_t mode) override {
    if (int e = fs_.Decide(FileCall::SetMode, "chmod " + path_)) return e;
    return real_->SetMode(mode);
  }
  int SetOwner(uint32_t user, uint32_t group) override {
    if (int e = fs_.Decide(FileCall::SetOwner, "chown " + path_)) return e;
    return real_->SetOwner(user, group);
  }
  int TryLock() override {
    if (int e = fs_.Decide(FileCall::Lock, "lock " + path_)) return e;
    return real_->TryLock();
  }
  int Close() override {
    // The real file is closed either way, as a failed close still frees it.
    const int injected = fs_.Decide(FileCall::Close, "close " + path_);
    const int real = real_->Close();
    // When both closes fail the injected errno wins, which is the one the trace line shows.
    return injected ? injected : real;
  }

 private:
  FaultyFileSystem& fs_;
  std::unique_ptr<OpenFile> real_;
  std::string path_;
};

}  // namespace

const char* FileCallName(FileCall call) {
  // Indexed by the enumerator's value, so the names must stay in the order of FileCall.
  static const char* const kNames[kFileCallKinds] = {"open",   "read",      "write", "size",   "truncate", "fsync",
                                                     "chmod",  "chown",     "lock",  "close",  "status",   "remove",
                                                     "rename", "fsync-dir", "list",  "resolve"};
  return kNames[static_cast<int>(call)];
}

void FaultyFileSystem::FailCall(FileCall kind, int k, int error, bool andLater) {
  // The plan stores how many calls to let pass: k = 3 stores 2, two calls of the kind count it
  // down to 0 and the third fails.
  plans_.push_back({true, false, kind, k - 1, error, andLater, {}});
}

void FaultyFileSystem::FailAnyCall(int n, int error, bool andLater) {
  // The kind is a mere filler here, since anyKind makes Decide skip the comparison.
  plans_.push_back({true, true, FileCall::Open, n - 1, error, andLater, {}});
}

void FaultyFileSystem::FailCallsStartingWith(std::string prefix, int error) {
  // Decide recognises this sort of plan by its prefix being non-empty and then uses only the
  // prefix and the error, so the prefix must not be empty.
  plans_.push_back({true, false, FileCall::Open, 0, error, true, std::move(prefix)});
}

void FaultyFileSystem::ClearFailures() { plans_.clear(); }

int FaultyFileSystem::Decide(FileCall kind, const std::string& what) {
  // Held until the return, so counters, countdowns and trace agree on one order of calls. The real
  // call runs after it is released, so calls from several threads may still overlap there.
  const std::lock_guard lock(decisions_);
  ++counts_[static_cast<std::size_t>(kind)];
  ++total_;
  int error = 0;
  // The loop goes on after an error is found, so a failing call still counts down the other plans.
  // With reads planned to fail at k = 1 and k = 2, the first read fails by the first plan and
  // brings the second to 0, and the next read fails by that one. If two plans fall due on one
  // call, the earlier added gives the errno and both are used up.
  for (Plan& plan : plans_) {
    if (!plan.prefix.empty()) {
      if (!error && what.starts_with(plan.prefix)) error = plan.error;
      continue;
    }
    if (!plan.active || (!plan.anyKind && plan.kind != kind)) continue;
    if (plan.remaining > 0) {
      --plan.remaining;
      continue;
    }
    if (!error) error = plan.error;
    if (!plan.andLater) plan.active = false;
  }
  // Written before the real call is made, so the suffix marks injected errors only.
  trace_.push_back(error ? what + " -> " + std::to_string(error) : what);
  return error;
}

int FaultyFileSystem::Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) {
  // Dropped first, so a failure of either kind leaves the caller with a null file.
  file.reset();
  if (int e = Decide(FileCall::Open, std::string("open ") + ModeName(mode) + " " + path)) return e;
  std::unique_ptr<OpenFile> real;
  if (int e = real_.Open(path, mode, real)) return e;
  file = std::make_unique<FaultyFile>(*this, std::move(real), path);
  return 0;
}

int FaultyFileSystem::Status(const std::string& path, FileStatus& status) {
  status = {};
  if (int e = Decide(FileCall::Status, "status " + path)) return e;
  return real_.Status(path, status);
}

int FaultyFileSystem::Remove(const std::string& path) {
  if (int e = Decide(FileCall::Remove, "remove " + path)) return e;
  return real_.Remove(path);
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  if (int e = Decide(FileCall::Rename, "rename " + from + " " + to)) return e;
  return real_.Rename(from, to);
}

int FaultyFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  // Counted as the same kind as Rename but traced under another word: the prefix "rename " with
  // its blank fails only the plain one, "rename-noreplace" only this one, and "rename" both.
  if (int e = Decide(FileCall::Rename, "rename-noreplace " + from + " " + to)) return e;
  return real_.RenameNoReplace(from, to);
}

int FaultyFileSystem::SyncDirectory(const std::string& directory) {
  if (int e = Decide(FileCall::SyncDirectory, "fsync-dir " + directory)) return e;
  return real_.SyncDirectory(directory);
}

int FaultyFileSystem::ListDirectory(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  if (int e = Decide(FileCall::ListDirectory, "list " + directory)) return e;
  return real_.ListDirectory(directory, names);
}

int FaultyFileSystem::ResolveLinks(const std::string& path, std::string& target) {
  if (int e = Decide(FileCall::ResolveLinks, "resolve " + path)) return e;
  return real_.ResolveLinks(path, target);
}

}  // namespace dorano::test
