#include "platform/atomic_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  // The commit's order: exclusive create, write, mode, fsync, rename, directory fsync.
  std::vector<std::string> kinds;
  for (const std::string& call : fs.trace()) kinds.push_back(call.substr(0, call.find(' ')));
  EXPECT_EQ(kinds, (std::vector<std::string>{"status", "open", "open", "close", "write", "chmod", "fsync", "close",
                                             "rename", "fsync-dir"}));
  EXPECT_NE(fs.trace()[2].find("CreateExclusive"), std::string::npos);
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
    if (n == 4) {
      // Closing the file that was only opened to see that it is writable.
      EXPECT_EQ(error, 0);
      continue;
    }
    EXPECT_EQ(error, ENOSPC);
    // Only the directory fsync, the last call, comes after the rename.
    EXPECT_EQ(dir.Read("a.ksp"), n < calls ? "old" : "new");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.ksp"});
  }
}

TEST_F(AtomicReplaceTest, FollowsASymbolicLink) {
  dir.Write("real.ksp", "old");
  ASSERT_EQ(symlink("real.ksp", "link.ksp"), 0);
  ASSERT_EQ(ReplaceFileAtomically(fs, "link.ksp", Bytes("new")), 0);
  EXPECT_EQ(dir.Read("real.ksp"), "new");
  struct stat st {};
  ASSERT_EQ(lstat("link.ksp", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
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

TEST(PosixFileSystem, NamesAreCp852InsideAndUtf8OnDisk) {
  test::TempDir dir;
  PosixFileSystem fs;
  std::unique_ptr<OpenFile> file;
  ASSERT_EQ(fs.Open("\xA7"
                    "luv.krt",
                    OpenMode::Create, file),
            0);  // žluv.krt
  file->Close();
  EXPECT_TRUE(dir.Exists("žluv.krt"));
  dir.Write("日本.krt", "");
  std::vector<std::string> names;
  ASSERT_EQ(fs.ListDirectory(".", names), 0);
  EXPECT_EQ(names, std::vector<std::string>{"\xA7"
                                            "luv.krt"});
}

}  // namespace
}  // namespace dorano
