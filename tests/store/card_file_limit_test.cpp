/*
 * Checks that a card file with more than kMaxReadRecords whole records is refused with
 * kCardFileTooLargeError, whether it is opened, checked or repaired, and that the refusal changes
 * nothing on disk.
 */
#include "store/card_file_limit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "store/card_file_check.h"
#include "support/temp_dir.h"

namespace dorano {
namespace {

// Cast first, so that the product is computed in 64 bits.
constexpr uint64_t kLimitBytes = static_cast<uint64_t>(kMaxReadRecords) * kCardSize;

// A sparse file of size bytes: no disk and no time, whatever its size.
void MakeSparse(const test::TempDir& dir, const char* name, uint64_t size) {
  // truncate does not create a file, so an empty one is written first.
  dir.Write(name, "");
  ASSERT_EQ(::truncate(name, static_cast<off_t>(size)), 0);
}

TEST(CardFileLimitTest, OpensAFileUpToTheLimitAndRefusesOneRecordMore) {
  test::TempDir dir;
  PosixFileSystem fs;
  for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
    CardFile file;
    // A piece one byte short of a record does not count as a record, so this is the largest size
    // still accepted.
    MakeSparse(dir, "hranice.krt", kLimitBytes + kCardSize - 1);
    EXPECT_EQ(OpenWholeCardFile(fs, "hranice.krt", mode, file), 0);
    EXPECT_EQ(file.Count(), kMaxReadRecords);
    file.Close();
    MakeSparse(dir, "hranice.krt", kLimitBytes + kCardSize);
    EXPECT_EQ(OpenWholeCardFile(fs, "hranice.krt", mode, file), kCardFileTooLargeError);
    EXPECT_FALSE(file.isOpen());
  }
}

TEST(CardFileLimitTest, CheckAndRepairRefuseAHugeFileBeforeReadingIt) {
  test::TempDir dir;
  PosixFileSystem fs;
  constexpr uint64_t kTenGigabytes = uint64_t{10} << 30;
  MakeSparse(dir, "velka.krt", kTenGigabytes);
  CardFileReport report;
  EXPECT_EQ(CheckCardFile(fs, "velka.krt", report), kCardFileTooLargeError);
  RepairResult result;
  // Starts false, so that true can only come from RepairCardFile.
  bool openError = false;
  EXPECT_EQ(RepairCardFile(fs, "velka.krt", result, openError), kCardFileTooLargeError);
  EXPECT_TRUE(openError);
  // Neither a copy nor a temporary file was started.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"velka.krt"});
  EXPECT_EQ(static_cast<uint64_t>(std::filesystem::file_size("velka.krt")), kTenGigabytes);
}

}  // namespace
}  // namespace dorano
