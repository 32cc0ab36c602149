#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

#include "platform/fatal_error.h"
#include "store/card_file.h"
#include "store/card_file_operations.h"
#include "store_rig.h"
#include "support/temp_dir.h"

namespace dorano {
namespace {

using test::FileBytes;
using test::MakeCard;

const Card kAaron = MakeCard("Aaron", "");
const Card kAdam = MakeCard("Adam", "Karel");
const Card kCapek = MakeCard("Čapek", "Jan");
const Card kDvorak = MakeCard("Dvořák", "Eva");
const Card kZeman = MakeCard("Zeman", "Ota");
const Card kZikmund = MakeCard("Zikmund", "");
const std::vector<Card> kStored = {kAdam, kCapek, kZeman};

void Insert(CardFile& file, const Card& card) { ASSERT_FALSE(InsertCardSorted(file, card).refused); }

// The failed call of a trace, or "" when none failed.
std::string FailedCall(const test::FaultyFileSystem& fs) {
  for (const std::string& call : fs.trace()) {
    if (call.find(" -> ") != std::string::npos) return call;
  }
  return "";
}

struct Change {
  const char* what;
  std::function<void(CardFile&)> apply;
  std::vector<Card> after;
};

const Change kChanges[] = {
    {"an insertion before every card", [](CardFile& file) { Insert(file, kAaron); }, {kAaron, kAdam, kCapek, kZeman}},
    {"an insertion after every card",
     [](CardFile& file) { Insert(file, kZikmund); },
     {kAdam, kCapek, kZeman, kZikmund}},
    {"a deletion of record 0", [](CardFile& file) { DeleteCardAt(file, 0); }, {kCapek, kZeman}},
    {"an edit", [](CardFile& file) { EXPECT_EQ(ReplaceCardSorted(file, 1, kDvorak), 2); }, {kAdam, kDvorak, kZeman}},
    {"emptying", [](CardFile& file) { EmptyCardFile(file); }, {}},
};

TEST(CardFileCommit, RunsInItsFixedOrder) {
  test::TempDir dir;
  test::StoreRig rig;
  dir.Write("a.krt", FileBytes(kStored));
  ASSERT_EQ(rig.file.Open(rig.fs, "a.krt", OpenMode::ReadWrite), 0);
  Insert(rig.file, kAaron);
  rig.fs.ClearTrace();
  EXPECT_EQ(rig.file.Commit(), 0);
  std::vector<std::string> kinds;
  for (const std::string& call : rig.fs.trace()) kinds.push_back(call.substr(0, call.find(' ')));
  // The status and fstat after the lock see that the temporary file's name
  // still leads to it; the status just before the rename, that the card
  // file's name still points at the locked file.
  EXPECT_EQ(kinds, (std::vector<std::string>{"fstat", "open", "lock", "status", "fstat", "read", "write", "chown",
                                             "chmod", "fsync", "status", "rename", "close", "fsync-dir"}));
  EXPECT_EQ(rig.fs.trace()[10], "status a.krt");
  EXPECT_TRUE(rig.fs.trace()[1].starts_with("open CreateExclusive ")) << rig.fs.trace()[1];
}

// Each call of a commit fails in turn: the disk holds the old contents or the
// new ones, never anything else, and no temporary file stays behind; the
// commit gives the failed call's error, and the program goes on with the file
// as the disk holds it, still locked.
TEST(CardFileCommit, AFailureAtAnyStepGivesItsErrorAndLeavesTheOldFileOrTheNew) {
  test::TempDir dir;
  const std::string oldBytes = FileBytes(kStored);
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    const std::string newBytes = FileBytes(change.after);
    int commitCalls = 0;
    for (int n = 1; n == 1 || n <= commitCalls; ++n) {
      dir.Write("a.krt", oldBytes);
      test::StoreRig rig;
      CardFile& file = rig.file;
      ASSERT_EQ(file.Open(rig.fs, "a.krt", OpenMode::ReadWrite), 0);
      change.apply(file);
      const int before = rig.fs.totalCalls();
      if (commitCalls > 0) rig.fs.FailAnyCall(n, EIO);
      const int error = file.Commit();
      if (commitCalls == 0) {
        ASSERT_EQ(error, 0);
        commitCalls = rig.fs.totalCalls() - before;
        ASSERT_EQ(dir.Read("a.krt"), newBytes);
        n = 0;  // now fail each of those calls in turn
        continue;
      }
      const std::string failed = FailedCall(rig.fs);
      SCOPED_TRACE(failed);
      const bool afterRename = failed.starts_with("fsync-dir ") || failed.starts_with("close ");
      EXPECT_EQ(dir.Read("a.krt"), afterRename ? newBytes : oldBytes);
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.krt"});
      // Closing the superseded file has nothing to report.
      EXPECT_EQ(error, failed.starts_with("close ") ? 0 : EIO);
      EXPECT_FALSE(file.hasStagedChanges());
      EXPECT_EQ(static_cast<std::size_t>(file.Count()) * kCardSize, dir.Read("a.krt").size());
      CardFile second;
      test::StoreRig secondCopy;
      EXPECT_EQ(second.Open(secondCopy.fs, "a.krt", OpenMode::ReadWrite), EWOULDBLOCK);
    }
  }
}

// One table over the store's operations, from the opening on: whichever call
// fails ends in the opening's error, the run-time error or the commit's
// error, and the file on disk is unchanged unless the commit's rename was done.
TEST(StoreFaults, EveryFailingCallEndsInAnErrorAndNeverChangesTheFile) {
  struct Operation {
    const char* what;
    OpenMode mode;
    bool fileExists;
    // The commit's result.
    std::function<int(CardFile&)> run;
    std::vector<Card> after;
  };
  std::vector<Operation> operations;
  for (const Change& change : kChanges) {
    operations.push_back({change.what, OpenMode::ReadWrite, true,
                          [&change](CardFile& file) {
                            change.apply(file);
                            return file.Commit();
                          },
                          change.after});
  }
  operations.push_back({"creating a file and adding a card",
                        OpenMode::CreateExclusive,
                        false,
                        [](CardFile& file) {
                          Insert(file, kAdam);
                          return file.Commit();
                        },
                        {kAdam}});
  operations.push_back({"reading every card of a read-only file", OpenMode::ReadOnly, true,
                        [](CardFile& file) {
                          Card card;
                          for (int32_t i = 0; i < file.Count(); ++i) file.Read(i, card);
                          return 0;
                        },
                        kStored});

  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.what);
    const std::string oldBytes = operation.fileExists ? FileBytes(kStored) : "";
    const std::string newBytes = FileBytes(operation.after);
    int openCalls = 0, allCalls = 0;
    for (int n = 0; n == 0 || n <= allCalls; ++n) {
      test::TempDir dir;
      if (operation.fileExists) dir.Write("a.krt", oldBytes);
      test::StoreRig rig;
      if (n > 0) rig.fs.FailAnyCall(n, EIO);
      const int openError = rig.file.Open(rig.fs, "a.krt", operation.mode);
      const int afterOpen = rig.fs.totalCalls();
      std::optional<int> fatal;
      int commitError = 0;
      if (!openError) {
        try {
          commitError = operation.run(rig.file);
        } catch (const FatalError& error) {
          fatal = error.errorNumber();
        }
      }
      const std::string failed = FailedCall(rig.fs);
      SCOPED_TRACE("call " + std::to_string(n) + ": " + failed);
      const std::string onDisk = dir.Read("a.krt");
      if (operation.fileExists) {
        EXPECT_TRUE(dir.Exists("a.krt"));
      }
      const auto names = dir.Names();
      // The one temporary file that may stay: the empty probe of the opening
      // whose removal failed.
      const bool probeLeft = failed.starts_with("remove ");
      EXPECT_EQ(std::count_if(names.begin(), names.end(), [](auto& name) { return name != "a.krt"; }),
                probeLeft ? 1 : 0);
      if (n == 0) {
        ASSERT_EQ(openError, 0);
        ASSERT_FALSE(fatal);
        ASSERT_EQ(onDisk, newBytes);
        openCalls = afterOpen;
        allCalls = rig.fs.totalCalls();
        continue;
      }
      const bool inOpening = n <= openCalls;
      if (openError) {
        EXPECT_TRUE(inOpening);
        EXPECT_FALSE(probeLeft) << "a probe that could not be removed refuses nothing";
        EXPECT_EQ(openError, EIO);
        EXPECT_EQ(onDisk, oldBytes);
      } else if (fatal) {
        EXPECT_FALSE(inOpening);
        EXPECT_EQ(*fatal, EIO);
        EXPECT_EQ(onDisk, oldBytes);
      } else if (commitError) {
        EXPECT_FALSE(inOpening);
        EXPECT_EQ(commitError, EIO);
        EXPECT_EQ(onDisk, failed.starts_with("fsync-dir ") ? newBytes : oldBytes);
      } else {
        // Failures that change nothing: the look for a file named in other
        // letter case, the close and removal of the opening's probe, and the
        // close of the file a commit superseded.
        EXPECT_TRUE((n == 1 && failed.starts_with("status ")) || failed.starts_with("list ") ||
                    failed.starts_with("close ") || probeLeft);
        EXPECT_EQ(onDisk, newBytes);
      }
    }
  }
}

}  // namespace
}  // namespace dorano
