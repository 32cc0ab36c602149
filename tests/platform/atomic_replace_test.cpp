#include "platform/atomic_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <set>

#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace dorano {
namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

class AtomicReplaceTest : public testing::Test {
 protected:
  test::TempDir dir;
  PosixFileSystem posix;
  test::FaultyFileSystem fs{posix};
};

TEST_F(AtomicReplaceTest, ReplacesKeepsTheModeAndLeavesNoTemporaryFile) {
  dir.Write("a.ksp", "old contents");
  chmod("a.ksp", 0600);
  ASSERT_EQ(ReplaceFileAtomically(fs, "a.ksp", Bytes("new")), 0);
  EXPECT_EQ(dir.Read("a.ksp"), "new");
  struct stat st {};
  stat("a.ksp", &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.ksp"});
  // The commit's order: the old file opened to see that it is writable,
  // leftovers looked for, exclusive create, lock, the check that the name
  // still leads to the locked file, write, owner, mode, fsync, rename, the
  // close that lets the lock go, directory fsync.
  std::vector<std::string> kinds;
  for (const std::string& call : fs.trace()) kinds.push_back(call.substr(0, call.find(' ')));
  EXPECT_EQ(kinds, (std::vector<std::string>{"status", "open", "list", "open", "lock", "status", "fstat", "close",
                                             "write", "chown", "chmod", "fsync", "rename", "close", "fsync-dir"}));
  EXPECT_NE(fs.trace()[3].find("CreateExclusive"), std::string::npos);
}

TEST_F(AtomicReplaceTest, CreatesAMissingFile) {
  ASSERT_EQ(ReplaceFileAtomically(fs, "dorano.his", Bytes(std::string(40, '\0'))), 0);
  EXPECT_EQ(dir.Read("dorano.his"), std::string(40, '\0'));
}

TEST_F(AtomicReplaceTest, EveryFailedCallLeavesTheOldFileAndNoTemporary) {
  dir.Write("a.ksp", "old");
  ASSERT_EQ(ReplaceFileAtomically(fs, "a.ksp", Bytes("new")), 0);
  const int calls = fs.totalCalls();
  for (int n = 1; n <= calls; ++n) {
    dir.Write("a.ksp", "old");
    fs.ClearFailures();
    fs.ClearTrace();
    fs.FailAnyCall(n, ENOSPC);
    const int error = ReplaceFileAtomically(fs, "a.ksp", Bytes("new"));
    const std::string failed = fs.trace()[static_cast<std::size_t>(n - 1)];
    SCOPED_TRACE(failed);
    if (n == 3 || n == 8) {
      // Looking for leftovers, and closing the file that was only opened to
      // see that it is writable.
      EXPECT_EQ(error, 0);
      continue;
    }
    EXPECT_EQ(error, ENOSPC);
    // Only the close and the directory fsync, the last calls, come after the
    // rename.
    EXPECT_EQ(dir.Read("a.ksp"), n < calls - 1 ? "old" : "new");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.ksp"});
  }
}

// Anyone who may write the folder could plant the link; following it would
// write whatever file it points at.
TEST_F(AtomicReplaceTest, ReplacesASymbolicLinkAndNeverItsTarget) {
  dir.Write("victim", "old");
  ASSERT_EQ(mkdir("folder", 0755), 0);
  for (const char* target : {"victim", "missing", "folder"}) {
    SCOPED_TRACE(target);
    ASSERT_EQ(symlink(target, "link.ksp"), 0);
    ASSERT_EQ(ReplaceFileAtomically(fs, "link.ksp", Bytes("new")), 0);
    struct stat st {};
    ASSERT_EQ(lstat("link.ksp", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(dir.Read("link.ksp"), "new");
    EXPECT_EQ(dir.Read("victim"), "old");
    EXPECT_FALSE(dir.Exists("missing"));
    EXPECT_FALSE(dir.Exists("folder/link.ksp"));
    ASSERT_EQ(unlink("link.ksp"), 0);
  }
}

TEST_F(AtomicReplaceTest, AnUnwritableFileIsNotReplaced) {
  dir.Write("a.ksp", "old");
  fs.FailCall(test::FileCall::Open, 1, EACCES);
  EXPECT_EQ(ReplaceFileAtomically(fs, "a.ksp", Bytes("new")), EACCES);
  EXPECT_EQ(dir.Read("a.ksp"), "old");
}

TEST_F(AtomicReplaceTest, RewritesInPlaceWhereTheDirectoryRefusesTheTemporaryFile) {
  dir.Write("a.ksp", "old contents");
  fs.FailCall(test::FileCall::Open, 2, EACCES);  // the exclusive create
  EXPECT_EQ(ReplaceFileAtomically(fs, "a.ksp", Bytes("new")), 0);
  EXPECT_EQ(dir.Read("a.ksp"), "new");
}

// A folder that refuses new files (a 0555 folder for its user): the file is
// rewritten in place, the new bytes over the old ones and only then the
// length, so that a refused write leaves the old bytes.
TEST_F(AtomicReplaceTest, ARewriteInPlaceNeverEmptiesTheFileFirst) {
  struct Case {
    const char* what;
    std::string old, contents;
    int writeError;
    std::string after;
  } cases[] = {
      {"same size, the write refused (a file-size limit)", std::string(40, 'o'), std::string(40, 'n'), EFBIG,
       std::string(40, 'o')},
      {"same size", std::string(40, 'o'), std::string(40, 'n'), 0, std::string(40, 'n')},
      {"shorter than before", "old contents", "new", 0, "new"},
      {"longer than before", "old", "new contents", 0, "new contents"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("dorano.his", c.old);
    fs.ClearFailures();
    fs.ClearTrace();
    fs.FailCallsStartingWith("open CreateExclusive", EACCES);
    if (c.writeError) fs.FailCallsStartingWith("write dorano.his", c.writeError);
    EXPECT_EQ(ReplaceFileAtomically(fs, "dorano.his", Bytes(c.contents)), c.writeError);
    EXPECT_EQ(dir.Read("dorano.his"), c.after);
    bool written = false;
    for (const std::string& call : fs.trace()) {
      if (call.starts_with("write ")) written = true;
      EXPECT_FALSE(call.starts_with("truncate ") && !written) << "the length was set before the write: " << call;
    }
  }
}

// Temporary names a killed commit left behind never run the names out: a new
// temporary takes a random name, created exclusively and tried again where
// that name is taken.
TEST_F(AtomicReplaceTest, TemporaryNamesAreRandomAndTriedAgainWhereTaken) {
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    std::string tempPath;
    std::unique_ptr<OpenFile> temp;
    ASSERT_EQ(CreateTemporaryBeside(fs, "sub/a.ksp", tempPath, temp), ENOENT);
    ASSERT_EQ(CreateTemporaryBeside(fs, "a.ksp", tempPath, temp), 0);
    temp->Close();
    ASSERT_EQ(fs.Remove(tempPath), 0);
    EXPECT_TRUE(tempPath.starts_with(".a.ksp.dorano-tmp")) << tempPath;
    names.insert(tempPath);
  }
  EXPECT_EQ(names.size(), 20u);

  fs.ClearTrace();
  fs.FailCall(test::FileCall::Open, 1, EEXIST);
  fs.FailCall(test::FileCall::Open, 2, EEXIST);
  std::string tempPath;
  std::unique_ptr<OpenFile> temp;
  ASSERT_EQ(CreateTemporaryBeside(fs, "a.ksp", tempPath, temp), 0);
  temp->Close();
  // Two creations refused, the third locked and checked, and closed.
  ASSERT_EQ(fs.trace().size(), 7u);
  EXPECT_NE(fs.trace()[0], fs.trace()[1]);
}

// Leftovers of killed commits of the small files (the history, a caption
// file, an export) go when the file is next written; a temporary that a
// running commit holds locked stays, and so do names that only look alike.
TEST_F(AtomicReplaceTest, LeftoversOfTheFileGoWhenItIsNextWritten) {
  dir.Write("dorano.his", std::string(40, '\0'));
  // The names the numbered temporaries of earlier versions took, all used up.
  std::vector<std::string> leftovers = {".dorano.his.dorano-tmp3fa9c01b77e2"};
  for (int n = 0; n < 100; ++n) leftovers.push_back(".dorano.his.dorano-tmp" + std::to_string(n));
  for (const std::string& name : leftovers) dir.Write(name, "half a commit");
  const std::vector<std::string> lookAlikes = {".dorano.his.dorano-tmp", ".dorano.his.dorano-tmpxyz",
                                               ".a.ksp.dorano-tmp0", "dorano.his.dorano-tmp0"};
  for (const std::string& name : lookAlikes) dir.Write(name, "not ours");
  dir.Write(".dorano.his.dorano-tmpbeef", "a commit under way");
  const int held = ::open(".dorano.his.dorano-tmpbeef", O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_EQ(ReplaceFileAtomically(fs, "dorano.his", Bytes(std::string(40, 'n'))), 0);
  ::close(held);
  EXPECT_EQ(dir.Read("dorano.his"), std::string(40, 'n'));
  std::vector<std::string> expected = lookAlikes;
  expected.push_back("dorano.his");
  expected.push_back(".dorano.his.dorano-tmpbeef");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected);
}

// Every name the system takes (up to 255 bytes) can be replaced: the
// temporary's name carries only as much of the file's name as fits, and the
// leftovers of a killed replacement of the file are still found and go.
TEST_F(AtomicReplaceTest, NamesUpToTheSystemsLimitAreReplacedAndTheirLeftoversGo) {
  for (const std::size_t length : {200u, 231u, 232u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".ksp";
    dir.Write(name, "old");
    std::string leftoverPath;
    std::unique_ptr<OpenFile> leftover;
    ASSERT_EQ(CreateTemporaryBeside(fs, name, leftoverPath, leftover), 0);
    EXPECT_LE(leftoverPath.size(), 255u);
    leftover->Close();
    ASSERT_EQ(ReplaceFileAtomically(fs, name, Bytes("new")), 0);
    EXPECT_EQ(dir.Read(name), "new");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
    ASSERT_EQ(::unlink(name.c_str()), 0);
  }
}

// When another copy of the program sweeps the leftovers of a file while this
// one replaces it: just after the temporary file's creation, or just before
// its rename.
enum class SweepAt { kCreation, kRename };

class SweepingFileSystem : public PosixFileSystem {
 public:
  SweepingFileSystem(std::string target, SweepAt at) : target_(std::move(target)), at_(at) {}
  int Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    const int error = PosixFileSystem::Open(path, mode, file);
    if (error == 0 && mode == OpenMode::CreateExclusive) Sweep(SweepAt::kCreation);
    return error;
  }
  int Rename(const std::string& from, const std::string& to) override {
    Sweep(SweepAt::kRename);
    return PosixFileSystem::Rename(from, to);
  }

 private:
  void Sweep(SweepAt at) {
    if (at != at_ || swept_) return;
    swept_ = true;
    PosixFileSystem other;
    RemoveStaleTemporaries(other, target_);
  }
  std::string target_;
  SweepAt at_;
  bool swept_ = false;
};

// The sweep takes only temporaries that nobody holds locked; a temporary is
// locked before it is seen and until it has the file's name, so two copies
// saving one file at once both succeed.
TEST_F(AtomicReplaceTest, ATemporaryIsNeverTakenByAnotherCopysSweep) {
  for (const SweepAt at : {SweepAt::kCreation, SweepAt::kRename}) {
    SCOPED_TRACE(at == SweepAt::kCreation ? "just after the creation" : "just before the rename");
    dir.Write("a.ksp", "old");
    SweepingFileSystem sweeping("a.ksp", at);
    EXPECT_EQ(ReplaceFileAtomically(sweeping, "a.ksp", Bytes("new")), 0);
    EXPECT_EQ(dir.Read("a.ksp"), "new");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.ksp"});
  }
}

TEST_F(AtomicReplaceTest, TheReplacementKeepsTheOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  dir.Write("a.ksp", "old");
  ASSERT_EQ(chown("a.ksp", 65534, 100), 0);
  ASSERT_EQ(ReplaceFileAtomically(fs, "a.ksp", Bytes("new")), 0);
  struct stat st {};
  ASSERT_EQ(stat("a.ksp", &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 100u);
}

TEST(PosixFileSystem, OnlyRegularFilesOpen) {
  test::TempDir dir;
  PosixFileSystem fs;
  ASSERT_EQ(mkdir("x.krt", 0755), 0);
  ASSERT_EQ(mkfifo("f.krt", 0644), 0);
  std::unique_ptr<OpenFile> file;
  EXPECT_EQ(fs.Open("x.krt", OpenMode::ReadOnly, file), EISDIR);
  EXPECT_EQ(fs.Open("f.krt", OpenMode::ReadOnly, file), ENXIO);
  EXPECT_EQ(fs.Open("missing.krt", OpenMode::ReadOnly, file), ENOENT);
  EXPECT_EQ(file, nullptr);
}

// A folder CP852 cannot spell must be reached as it is: with its letters
// dropped, a link into it would name another, existing file.
TEST(PosixFileSystem, PathsGoToTheSystemAndComeBackAsTheyAre) {
  test::TempDir dir;
  PosixFileSystem fs;
  std::unique_ptr<OpenFile> file;
  ASSERT_EQ(fs.Open("žluv.krt", OpenMode::Create, file), 0);
  file->Close();
  EXPECT_TRUE(dir.Exists("žluv.krt"));
  dir.Write("日本.krt", "");
  std::vector<std::string> names;
  ASSERT_EQ(fs.ListDirectory(".", names), 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"žluv.krt", "日本.krt"}));

  ASSERT_EQ(::mkdir("日本", 0755), 0);
  dir.Write("日本/real.krt", "far");
  dir.Write("real.krt", "near");
  ASSERT_EQ(::symlink("日本/real.krt", "odkaz.krt"), 0);
  std::string target;
  ASSERT_EQ(fs.ResolveLinks("odkaz.krt", target), 0);
  EXPECT_TRUE(target.ends_with("/日本/real.krt")) << target;
  ASSERT_EQ(fs.Open(target, OpenMode::ReadOnly, file), 0);
  std::array<uint8_t, 8> bytes{};
  std::size_t count = 0;
  ASSERT_EQ(file->ReadAt(0, bytes, count), 0);
  file->Close();
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)), "far");
}

}  // namespace
}  // namespace dorano
