// A card file that others touch while this copy holds it: another program
// replaces or deletes the name under the lock, the file belongs to another
// user or group, nobody may write it, or it is far larger than any card file.
// The commit must never write over a file it did not lock, and a save keeps
// the owner and group wherever the process may give them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "store/card_file_operations.h"
#include "store_rig.h"
#include "support/temp_dir.h"

namespace dorano {
namespace {

using test::FileBytes;
using test::FileCall;
using test::MakeCard;

const std::vector<Card> kOld = {MakeCard("Beneš", "Jan")};
const std::vector<Card> kOthers = {MakeCard("Dvořák", "Karel"), MakeCard("Malá", "Eva")};

TEST(OutsideChanges, ACommitFailsWhereTheNameNoLongerPointsAtTheLockedFile) {
  struct Case {
    const char* what;
    std::function<void(const test::TempDir&)> outside;
    std::vector<std::string> namesAfter;
    bool stillThere;
  } cases[] = {
      {"a sync tool renames another file over it",
       [](const test::TempDir& dir) {
         dir.Write("new.krt", FileBytes(kOthers));
         ASSERT_EQ(std::rename("new.krt", "karty.krt"), 0);
       },
       {"karty.krt"},
       true},
      {"another copy deleted it", [](const test::TempDir&) { ASSERT_EQ(unlink("karty.krt"), 0); }, {}, false},
      {"another copy deleted it and made it anew",
       [](const test::TempDir& dir) {
         ASSERT_EQ(unlink("karty.krt"), 0);
         dir.Write("karty.krt", FileBytes(kOthers));
       },
       {"karty.krt"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::StoreRig rig;
    dir.Write("karty.krt", FileBytes(kOld));
    ASSERT_EQ(rig.file.Open(rig.fs, "karty.krt", OpenMode::ReadWrite), 0);
    ASSERT_FALSE(InsertCardSorted(rig.file, MakeCard("Zeman", "Ota")).refused);
    c.outside(dir);
    EXPECT_EQ(rig.file.Commit(), ESTALE);
    // Nothing renamed and the temporary gone: the other file is as it was.
    EXPECT_EQ(dir.Names(), c.namesAfter);
    if (c.stillThere) {
      EXPECT_EQ(dir.Read("karty.krt"), FileBytes(kOthers));
    }
    EXPECT_TRUE(rig.fs.trace().empty() || rig.fs.trace().back().find("rename") == std::string::npos);
  }
}

TEST(OutsideChanges, ACommitOfTheFileItLockedStillWorks) {
  test::TempDir dir;
  test::StoreRig rig;
  dir.Write("karty.krt", FileBytes(kOld));
  ASSERT_EQ(rig.file.Open(rig.fs, "karty.krt", OpenMode::ReadWrite), 0);
  for (const char* first : {"Ota", "Petr"}) {
    ASSERT_FALSE(InsertCardSorted(rig.file, MakeCard("Zeman", first)).refused);
    EXPECT_EQ(rig.file.Commit(), 0) << first;
  }
  EXPECT_EQ(rig.file.Count(), 3);
}

// A program that ignores the lock writes the file in place between the
// first staged change and the commit: the changes were made on cards the
// file no longer holds, so the commit writes nothing.
TEST(OutsideChanges, ACommitFailsWhereAnotherProgramWroteTheFileInPlace) {
  struct Case {
    const char* what;
    std::vector<Card> written;
  } cases[] = {
      {"other cards of the same size", {MakeCard("Svoboda", "Jan")}},
      {"a card added", {kOld[0], MakeCard("Svoboda", "Jan")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::StoreRig rig;
    dir.Write("karty.krt", FileBytes(kOld));
    ASSERT_EQ(rig.file.Open(rig.fs, "karty.krt", OpenMode::ReadWrite), 0);
    DeleteCardAt(rig.file, 0);
    dir.Write("karty.krt", FileBytes(c.written));
    EXPECT_EQ(rig.file.Commit(), ESTALE);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"karty.krt"});
    EXPECT_EQ(dir.Read("karty.krt"), FileBytes(c.written));
    // The file read on is the one on disk.
    EXPECT_EQ(rig.file.Count(), static_cast<int32_t>(c.written.size()));
  }
}

struct stat StatOf(const char* name) {
  struct stat st {};
  EXPECT_EQ(stat(name, &st), 0) << name;
  return st;
}

// Tests run as root, which may give any owner; a user may only give a group
// it belongs to, which the faults below stand for.
TEST(OutsideChanges, TheCommitKeepsTheOwnerAndGroupWhereItMay) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  struct Case {
    const char* what;
    std::function<void(test::FaultyFileSystem&)> refusals;
    uid_t user;
    gid_t group;
  } cases[] = {
      {"owner and group", [](test::FaultyFileSystem&) {}, 65534, 100},
      {"the group only", [](test::FaultyFileSystem& fs) { fs.FailCall(FileCall::SetOwner, 1, EPERM); }, 0, 100},
      {"neither: saved as the saver's",
       [](test::FaultyFileSystem& fs) { fs.FailCall(FileCall::SetOwner, 1, EPERM, true); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::StoreRig rig;
    dir.Write("karty.krt", FileBytes(kOld));
    ASSERT_EQ(chown("karty.krt", 65534, 100), 0);
    ASSERT_EQ(chmod("karty.krt", 02664), 0);
    ASSERT_EQ(rig.file.Open(rig.fs, "karty.krt", OpenMode::ReadWrite), 0);
    ASSERT_FALSE(InsertCardSorted(rig.file, MakeCard("Zeman", "Ota")).refused);
    c.refusals(rig.fs);
    ASSERT_EQ(rig.file.Commit(), 0);
    const struct stat st = StatOf("karty.krt");
    EXPECT_EQ(st.st_uid, c.user);
    EXPECT_EQ(st.st_gid, c.group);
    // The mode comes after the owner, whose change would clear the set-group bit.
    EXPECT_EQ(st.st_mode & 07777, 02664u);
    EXPECT_EQ(rig.file.Count(), 2);
  }
}

TEST(OutsideChanges, AFileNobodyMayWriteIsOfferedForReadingOnlyToRootToo) {
  test::TempDir dir;
  test::StoreRig rig;
  dir.Write("karty.krt", FileBytes(kOld));
  ASSERT_EQ(chmod("karty.krt", 0444), 0);
  EXPECT_EQ(rig.file.Open(rig.fs, "karty.krt", OpenMode::ReadWrite), EACCES);
  EXPECT_EQ(rig.file.Open(rig.fs, "karty.krt", OpenMode::CreateExclusive), EACCES);
  EXPECT_EQ(dir.Read("karty.krt"), FileBytes(kOld));
  EXPECT_EQ(rig.file.Open(rig.fs, "karty.krt", OpenMode::ReadOnly), 0);
  // One write bit for anyone is enough for the owner's choice to stand.
  ASSERT_EQ(chmod("karty.krt", 0464), 0);
  EXPECT_EQ(rig.file.Open(rig.fs, "karty.krt", OpenMode::ReadWrite), geteuid() == 0 ? 0 : EACCES);
}

}  // namespace
}  // namespace dorano
