/*
 * Exercises opening, reading, locking and committing card files on real files in a temporary
 * folder, which is also the working directory, so bare names such as "a.krt" land there. The usual
 * path is: write bytes with the TempDir, open them through a CardFile and a file system, stage a
 * change with a card operation, commit, and compare the bytes and names left in the folder. Open,
 * Commit and Close report errno numbers, while failures in reads, counts and staging arrive as
 * FatalError, which FatalNumber turns into a number. Errors and races are produced by file systems
 * that fail a chosen call, swap the file just before a lock, or report invented owners.
 */
#include "store/card_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/fatal_error.h"
#include "store/card_file_operations.h"
#include "store_rig.h"
#include "support/temp_dir.h"

namespace dorano {
namespace {

using test::FileBytes;
using test::FileCall;
using test::MakeCard;

// The order of the members matters: the folder is made before the rig and removed after it, so the
// rig's card file is gone before its folder is. The file member is a reference into the rig and
// must stay declared after it.
class CardFileTest : public testing::Test {
 protected:
  test::TempDir dir;
  test::StoreRig rig;
  CardFile& file = rig.file;
  const std::vector<Card> cards = {MakeCard("Beneš", "Jan"), MakeCard("Novák", "Petr")};
};

// Gives 0 when the action returns normally, so comparing with a nonzero number also proves that
// the error was thrown. Exceptions of other types pass through and fail the test.
int FatalNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.errorNumber();
  }
  return 0;
}

TEST_F(CardFileTest, OpeningModes) {
  // The table below keeps a bare pointer into this string, so it has to outlive the cases. Its 756
  // bytes count as two whole records, which is the count that case expects.
  const std::string kKept(756, 'x');
  struct Case {
    const char* what;
    std::function<void(const test::TempDir&)> prepare;
    OpenMode mode;
    int error;
    int32_t count;
    const char* contents;  // afterwards, or nullptr where no such file is expected
  } cases[] = {
      {"empty file, read-only", [](auto& d) { d.Write("a.krt", ""); }, OpenMode::ReadOnly, 0, 0, ""},
      {"empty file, for changes", [](auto& d) { d.Write("a.krt", ""); }, OpenMode::ReadWrite, 0, 0, ""},
      {"missing, read-only", [](auto&) {}, OpenMode::ReadOnly, ENOENT, 0, nullptr},
      {"missing, for changes", [](auto&) {}, OpenMode::ReadWrite, ENOENT, 0, nullptr},
      {"missing, created", [](auto&) {}, OpenMode::CreateExclusive, 0, 0, ""},
      {"existing, opened as it is, not emptied", [](auto& d) { d.Write("a.krt", std::string(756, 'x')); },
       OpenMode::CreateExclusive, 0, 2, kKept.c_str()},
      {"create-or-truncate, refused", [](auto& d) { d.Write("a.krt", "x"); }, OpenMode::Create, EINVAL, 0, "x"},
      {"a directory, read-only", [](auto&) { mkdir("a.krt", 0755); }, OpenMode::ReadOnly, EISDIR, 0, nullptr},
      {"a directory, for changes", [](auto&) { mkdir("a.krt", 0755); }, OpenMode::ReadWrite, EISDIR, 0, nullptr},
      {"a directory, created", [](auto&) { mkdir("a.krt", 0755); }, OpenMode::CreateExclusive, EISDIR, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, made before prepare runs because the directory cases call mkdir
    // with a relative name. Left in one shared folder, the "a.krt" of one case would change the
    // result of the next.
    test::TempDir fresh;
    CardFile cardFile;
    c.prepare(fresh);
    EXPECT_EQ(cardFile.Open(rig.fs, "a.krt", c.mode), c.error);
    EXPECT_EQ(cardFile.isOpen(), c.error == 0);
    // Also asked after a failed Open, where the count must be 0 and not an error.
    EXPECT_EQ(cardFile.Count(), c.count);
    if (c.contents) {
      EXPECT_EQ(fresh.Read("a.krt"), c.contents);
    }
    // Only the card file itself: the directory probe leaves nothing behind.
    EXPECT_LE(fresh.Names().size(), 1u);
  }
}

TEST_F(CardFileTest, ReadsWholeRecordsAndEndsTheProgramOnAFailedRead) {
  // The 100 extra bytes are less than a record, so they don't raise the count and show up as a
  // partial tail instead.
  dir.Write("a.krt", FileBytes(cards) + std::string(100, 'x'));
  ASSERT_EQ(file.Open(rig.fs, "a.krt", OpenMode::ReadOnly), 0);
  EXPECT_EQ(file.Count(), 2);
  EXPECT_TRUE(file.HasPartialTail());
  Card card;
  file.Read(1, card);
  EXPECT_EQ(card, cards[1]);
  // The part after the last whole record is read as a record cut short.
  EXPECT_EQ(FatalNumber([&] { file.Read(2, card); }), kShortReadError);
  // The 1 means the next read from here on, since reads have already been made. Going back from
  // record 2 to record 0 has to reach the disk, or the prepared failure would not be met.
  rig.fs.FailCall(FileCall::Read, 1, EIO);
  EXPECT_EQ(FatalNumber([&] { file.Read(0, card); }), EIO);
  // Count succeeded earlier in this test; failing now shows that it asks for the file's size again
  // and does not remember it.
  rig.fs.FailCall(FileCall::Size, 1, EIO);
  EXPECT_EQ(FatalNumber([&] { file.Count(); }), EIO);
  // A file open for reading only takes no change.
  EXPECT_EQ(FatalNumber([&] { file.StageEmpty(); }), EBADF);
}

TEST_F(CardFileTest, APassOverManyRecordsReadsEachOneAndAJumpReadsTheDisk) {
  std::vector<Card> many;
  many.reserve(600);
  for (int i = 0; i < 600; ++i) many.push_back(MakeCard("Karta", std::to_string(i)));
  // The four bytes of "tail" make record 600 a piece, so the pass below ends in a short read right
  // after the last whole record, 599.
  dir.Write("a.krt", FileBytes(many) + "tail");
  ASSERT_EQ(file.Open(rig.fs, "a.krt", OpenMode::ReadOnly), 0);
  Card card;
  for (int i = 0; i < 600; ++i) {
    file.Read(i, card);
    ASSERT_EQ(card, many[static_cast<std::size_t>(i)]) << "record " << i;
  }
  EXPECT_EQ(FatalNumber([&] { file.Read(600, card); }), kShortReadError);
  // At most nine reads for 600 records means about 67 records or more per read on average. The
  // check stands before the backward loop, whose jumps add reads of their own.
  EXPECT_LT(rig.fs.calls(FileCall::Read), 10) << "a pass reads many records at once";
  // Runs backwards through 599, 562 and so on down to 7, so no record follows the one read before
  // it.
  for (int i = 599; i >= 0; i -= 37) {
    file.Read(i, card);
    ASSERT_EQ(card, many[static_cast<std::size_t>(i)]) << "record " << i;
  }
  // Rewritten in place by someone else: a read that starts a new pass sees it.
  file.Read(10, card);
  // Record 11 comes right after record 10 and may have been fetched along with it. Reading 20 in
  // between breaks the pass, so 11 must then come from the disk and not from the bytes fetched
  // before the change.
  many[11] = MakeCard("Jiná", "karta");
  dir.Write("a.krt", FileBytes(many));
  file.Read(20, card);
  file.Read(11, card);
  EXPECT_EQ(card, many[11]);
}

TEST_F(CardFileTest, ANameMatchingIgnoringCaseIsUsedForEverything) {
  dir.Write("ADRESY.KRT", FileBytes(cards));
  ASSERT_EQ(file.Open(rig.fs, "adresy.krt", OpenMode::ReadWrite), 0);
  EXPECT_EQ(file.name(), "ADRESY.KRT");
  ASSERT_FALSE(InsertCardSorted(file, MakeCard("Adam", "")).refused);
  EXPECT_EQ(file.Commit(), 0);
  // A commit that used the name as typed would leave a second file, "adresy.krt", beside the old
  // one.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"ADRESY.KRT"});
  EXPECT_EQ(dir.Read("ADRESY.KRT"), FileBytes({MakeCard("Adam", ""), cards[0], cards[1]}));
}

TEST_F(CardFileTest, ASymbolicLinkIsCommittedToItsTargetAndStays) {
  ASSERT_EQ(mkdir("data", 0755), 0);
  dir.Write("data/real.krt", FileBytes(cards));
  // The target lies in another folder than the link, so a commit that renamed its new file over
  // the name given to Open would replace the link and leave data/real.krt unchanged.
  ASSERT_EQ(symlink("data/real.krt", "link.krt"), 0);
  ASSERT_EQ(file.Open(rig.fs, "link.krt", OpenMode::ReadWrite), 0);
  DeleteCardAt(file, 0);
  EXPECT_EQ(file.Commit(), 0);
  EXPECT_EQ(dir.Read("data/real.krt"), FileBytes({cards[1]}));
  struct stat st {};
  // lstat describes the link itself; stat would follow it and report a regular file in either
  // case.
  ASSERT_EQ(lstat("link.krt", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"data", "link.krt"}));
}

TEST_F(CardFileTest, TheCommitKeepsThePermissionBits) {
  dir.Write("a.krt", FileBytes(cards));
  // A commit puts a new file in place of the old one, so the mode has to be carried over; 0640 is
  // unlike the usual defaults 0644 and 0600, which makes a forgotten copy visible.
  ASSERT_EQ(chmod("a.krt", 0640), 0);
  ASSERT_EQ(file.Open(rig.fs, "a.krt", OpenMode::ReadWrite), 0);
  EmptyCardFile(file);
  EXPECT_EQ(file.Commit(), 0);
  struct stat st {};
  ASSERT_EQ(stat("a.krt", &st), 0);
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_size, 0);
}

TEST_F(CardFileTest, ASecondCopyMeetsTheLockAcrossCommits) {
  dir.Write("a.krt", FileBytes(cards));
  ASSERT_EQ(file.Open(rig.fs, "a.krt", OpenMode::ReadWrite), 0);
  // Both copies run in one process, so the lock has to belong to the open file and not to the
  // process; a process-wide lock would let the second open through.
  test::StoreRig second;
  CardFile other;
  EXPECT_EQ(other.Open(second.fs, "a.krt", OpenMode::ReadWrite), EWOULDBLOCK);
  EXPECT_EQ(other.Open(second.fs, "a.krt", OpenMode::CreateExclusive), EWOULDBLOCK);
  EXPECT_EQ(dir.Read("a.krt"), FileBytes(cards)) << "a refused creation truncates nothing";
  for (int commit = 0; commit < 2; ++commit) {
    ASSERT_FALSE(InsertCardSorted(file, MakeCard("Zeman", std::to_string(commit))).refused);
    ASSERT_EQ(file.Commit(), 0);
    // The lock is on a file, not on its name. Once a commit has renamed a new file over the name,
    // this open meets that new file, which must already be locked.
    EXPECT_EQ(other.Open(second.fs, "a.krt", OpenMode::ReadWrite), EWOULDBLOCK) << "after commit " << commit;
  }
  // Reading is allowed while the lock is held, and sees both commits: two cards at the start plus
  // two added make 4.
  ASSERT_EQ(other.Open(second.fs, "a.krt", OpenMode::ReadOnly), 0);
  EXPECT_EQ(other.Count(), 4);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(other.Open(second.fs, "a.krt", OpenMode::ReadWrite), 0);
}

// Opening for changes waits a while for a lock another copy holds: it gets
// the file once that copy closes it, or after its commits, and gives up once
// the wait is over; a copy that waits not at all gives up at once.
TEST_F(CardFileTest, OpeningForChangesWaitsABoundedTimeForTheLock) {
  using namespace std::chrono_literals;
  using Clock = std::chrono::steady_clock;
  dir.Write("a.krt", FileBytes(cards));
  ASSERT_EQ(file.Open(rig.fs, "a.krt", OpenMode::ReadWrite), 0);
  test::StoreRig second;
  CardFile other;
  auto start = Clock::now();
  EXPECT_EQ(other.Open(second.fs, "a.krt", OpenMode::ReadWrite), EWOULDBLOCK);
  // Without a wait argument the refusal comes at once; the 100 ms only leave room for a slow
  // machine.
  EXPECT_LT(Clock::now() - start, 100ms);
  start = Clock::now();
  EXPECT_EQ(other.Open(second.fs, "a.krt", OpenMode::ReadWrite, 300ms), EWOULDBLOCK);
  EXPECT_GE(Clock::now() - start, 300ms);
  EXPECT_LT(Clock::now() - start, 2s);
  // The holder commits twice, each time renaming a new file over the name,
  // and then closes: the waiting copy gets the last file, never an old one.
  std::thread holder([&] {
    // From here until the join only this thread touches the fixture's card file. An ASSERT that
    // fails here ends the thread's function, not the test.
    for (int commit = 0; commit < 2; ++commit) {
      std::this_thread::sleep_for(100ms);
      ASSERT_FALSE(InsertCardSorted(file, MakeCard("Zeman", std::to_string(commit))).refused);
      ASSERT_EQ(file.Commit(), 0);
    }
    std::this_thread::sleep_for(100ms);
    file.Close();
  });
  start = Clock::now();
  // Checked with EXPECT because an ASSERT would leave the test with the thread not yet joined, and
  // destroying a joinable std::thread ends the program. The 5 s are far more than the three sleeps
  // of 100 ms need.
  EXPECT_EQ(other.Open(second.fs, "a.krt", OpenMode::ReadWrite, 5s), 0);
  holder.join();
  // The clock starts after the thread does, so part of its first sleep may already be over; hence
  // 250 ms and not the full 300.
  EXPECT_GE(Clock::now() - start, 250ms);
  EXPECT_EQ(other.Count(), 4);
}

TEST_F(CardFileTest, ADirectoryThatRefusesTheTemporaryFileLeavesTheFileForReading) {
  dir.Write("a.krt", FileBytes(cards));
  // Opening for changes first opens the card file itself and then tries to create a temporary file
  // beside it; the second open is the one refused.
  rig.fs.FailCall(FileCall::Open, 2, EACCES);
  EXPECT_EQ(file.Open(rig.fs, "a.krt", OpenMode::ReadWrite), EACCES);
  const auto& trace = rig.fs.trace();
  // A trace entry ends with the error number of its call; 13 is EACCES on Linux. The check after
  // it makes sure the refused call was the exclusive creation and not another open.
  const auto failed = std::find_if(trace.begin(), trace.end(), [](auto& call) { return call.ends_with(" -> 13"); });
  ASSERT_NE(failed, trace.end());
  EXPECT_TRUE(failed->starts_with("open CreateExclusive ")) << *failed;
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(file.Open(rig.fs, "a.krt", OpenMode::ReadOnly), 0);
  EXPECT_EQ(file.Count(), 2);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.krt"});
}

// Passes every call to the real file system; the first lock taken on a.krt
// first lets "another copy" rename its new file over the name.
class ReplacedBeforeLock : public FileSystem {
 public:
  // Wraps the opened file so that its TryLock passes through the hook below. On an error the
  // caller's pointer is left as it was.
  int Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    std::unique_ptr<OpenFile> real;
    if (const int error = real_.Open(path, mode, real)) return error;
    file = std::make_unique<File>(*this, std::move(real));
    return 0;
  }
  int Status(const std::string& p, FileStatus& s) override { return real_.Status(p, s); }
  int Remove(const std::string& p) override { return real_.Remove(p); }
  int Rename(const std::string& a, const std::string& b) override { return real_.Rename(a, b); }
  int RenameNoReplace(const std::string& a, const std::string& b) override { return real_.RenameNoReplace(a, b); }
  int SyncDirectory(const std::string& d) override { return real_.SyncDirectory(d); }
  int ListDirectory(const std::string& d, std::vector<std::string>& n) override { return real_.ListDirectory(d, n); }
  int ResolveLinks(const std::string& p, std::string& t) override { return real_.ResolveLinks(p, t); }
  uint32_t RunningUser() override { return real_.RunningUser(); }

  bool replaced = false;

 private:
  struct File : OpenFile {
    File(ReplacedBeforeLock& fs, std::unique_ptr<OpenFile> real) : fs_(fs), real_(std::move(real)) {}
    int ReadAt(uint64_t o, std::span<uint8_t> d, std::size_t& c) override { return real_->ReadAt(o, d, c); }
    int WriteAt(uint64_t o, std::span<const uint8_t> d) override { return real_->WriteAt(o, d); }
    int Size(uint64_t& s) override { return real_->Size(s); }
    int Status(FileStatus& s) override { return real_->Status(s); }
    int Truncate(uint64_t s) override { return real_->Truncate(s); }
    int Sync() override { return real_->Sync(); }
    int SetMode(uint32_t m) override { return real_->SetMode(m); }
    int SetOwner(uint32_t u, uint32_t g) override { return real_->SetOwner(u, g); }
    int Close() override { return real_->Close(); }
    int TryLock() override {
      // The swap happens once, after the file was opened and before it is locked. The real lock
      // then succeeds on a file that no longer has the name, and a second attempt goes straight
      // through to the real call.
      if (!fs_.replaced) {
        fs_.replaced = true;
        fs_.real_.Rename("other.krt", "a.krt");
      }
      return real_->TryLock();
    }
    ReplacedBeforeLock& fs_;
    std::unique_ptr<OpenFile> real_;
  };
  PosixFileSystem real_;
};

TEST_F(CardFileTest, ALockOnAFileReplacedMeanwhileIsTakenAgainOnTheNewOne) {
  dir.Write("a.krt", FileBytes(cards));
  // One card here against two in the original, so the count below tells which file was opened in
  // the end.
  dir.Write("other.krt", FileBytes({cards[0]}));
  ReplacedBeforeLock fs;
  ASSERT_EQ(file.Open(fs, "a.krt", OpenMode::ReadWrite), 0);
  EXPECT_TRUE(fs.replaced);
  EXPECT_EQ(file.Count(), 1) << "the file the name points at now";
  CardFile other;
  // Opens by name, so it meets the new file. Had the lock stayed on the replaced one, this open
  // would succeed.
  EXPECT_EQ(other.Open(rig.fs, "a.krt", OpenMode::ReadWrite), EWOULDBLOCK);
}

// The real files, with owners and folder bits as another user would see
// them in a shared folder such as /tmp: every folder and every file is
// reported with the owners and mode below.
class OwnersFileSystem : public PosixFileSystem {
 public:
  // Asks the real file system first and changes the answer only on success, so a missing file
  // still reports its own error. A folder gets an invented owner and mode, a regular file only an
  // invented owner; its mode stays real.
  int Status(const std::string& path, FileStatus& status) override {
    const int error = PosixFileSystem::Status(path, status);
    if (error == 0 && status.kind == FileKind::Directory) {
      status.mode = directoryMode;
      status.user = directoryOwner;
    } else if (error == 0 && status.kind == FileKind::Regular) {
      status.user = fileOwner;
    }
    return error;
  }
  uint32_t RunningUser() override { return user; }

  uint32_t user = 0;
  uint32_t fileOwner = 0;
  uint32_t directoryOwner = 0;
  uint32_t directoryMode = 0;
};

// A sticky folder lets only root, the file's owner and the folder's owner
// rename another file over a file's name: elsewhere no commit could ever
// succeed, so the file is offered for reading only, and is not emptied.
TEST_F(CardFileTest, AnotherUsersFileInAStickyFolderOpensForReadingOnly) {
  // Two different users, neither of them 0, since 0 is root and is exempt from the sticky rule.
  constexpr uint32_t kUser = 1000;
  constexpr uint32_t kOther = 1001;
  struct Case {
    const char* what;
    uint32_t user, fileOwner, directoryOwner, directoryMode;
    int error;  // opening for changes and creating anew
  } cases[] = {
      {"another's file, another's sticky folder", kUser, kOther, 0, 01777, EACCES},
      {"the user's own file", kUser, kUser, 0, 01777, 0},
      {"the user's own sticky folder", kUser, kOther, kUser, 01777, 0},
      {"root", 0, kOther, kOther, 01777, 0},
      {"a folder without the sticky bit", kUser, kOther, 0, 0777, 0},
  };
  // In the first case user 1000 is neither root, nor the file's owner 1001, nor the folder's owner
  // 0, and 01777 has the sticky bit, so opening gives EACCES. The last case has the same owners
  // but mode 0777, and opens.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OwnersFileSystem fs;
    fs.user = c.user;
    fs.fileOwner = c.fileOwner;
    fs.directoryOwner = c.directoryOwner;
    fs.directoryMode = c.directoryMode;
    for (const OpenMode mode : {OpenMode::ReadWrite, OpenMode::CreateExclusive}) {
      // Written again for each mode, so every attempt starts with the same two cards.
      dir.Write("a.krt", FileBytes(cards));
      CardFile cardFile;
      EXPECT_EQ(cardFile.Open(fs, "a.krt", mode), c.error);
      if (c.error) {
        EXPECT_EQ(dir.Read("a.krt"), FileBytes(cards));
        // The same object is used again, so a refused Open must leave it fit for another one.
        EXPECT_EQ(cardFile.Open(fs, "a.krt", OpenMode::ReadOnly), 0);
        EXPECT_EQ(cardFile.Count(), 2);
      }
      // Checked while the card file is still open, so a temporary file made to try out the folder
      // must be gone by the time Open returns.
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.krt"});
    }
  }
}

}  // namespace
}  // namespace dorano
