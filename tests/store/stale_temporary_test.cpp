// The temporary files that a killed commit leaves beside a card file: the next
// copy of the program that opens the file for changes removes them, and only
// them, and only once it holds the file's lock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "store/card_file.h"
#include "support/temp_dir.h"

namespace dorano {
namespace {

const std::string kRecord(378, '\0');

// Leftovers of interrupted commits of karty.krt, and names that only look alike.
const std::vector<std::string> kLeftovers = {".karty.krt.dorano-tmp0", ".karty.krt.dorano-tmp17",
                                             ".karty.krt.dorano-tmp3fa9c01b77e2"};
const std::vector<std::string> kLookAlikes = {
    ".karty.krt.dorano-tmp", ".karty.krt.dorano-tmpx", ".karty.krt.dorano-tmp0.bak", "karty.krt.dorano-tmp0",
    ".jine.krt.dorano-tmp0", ".karty.ksp.dorano-tmp0", ".dorano.his.dorano-tmp0",
};

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

class StaleTemporaryTest : public testing::Test {
 protected:
  void SetUp() override {
    dir.Write("karty.krt", kRecord);
    for (const std::string& name : kLeftovers) dir.Write(name, "half a commit");
    for (const std::string& name : kLookAlikes) dir.Write(name, "not ours");
  }

  std::vector<std::string> WithoutLeftovers() const {
    std::vector<std::string> names = kLookAlikes;
    names.push_back("karty.krt");
    return Sorted(names);
  }
  std::vector<std::string> Everything() const {
    std::vector<std::string> names = WithoutLeftovers();
    names.insert(names.end(), kLeftovers.begin(), kLeftovers.end());
    return Sorted(names);
  }

  test::TempDir dir;
  PosixFileSystem fs;
};

TEST_F(StaleTemporaryTest, OpeningForChangesRemovesOnlyTheFilesOwnLeftovers) {
  for (const OpenMode mode : {OpenMode::ReadWrite, OpenMode::CreateExclusive}) {
    SCOPED_TRACE(mode == OpenMode::CreateExclusive ? "created or opened" : "for changes");
    SetUp();
    CardFile file;
    ASSERT_EQ(file.Open(fs, "karty.krt", mode), 0);
    EXPECT_EQ(dir.Names(), WithoutLeftovers());
    file.Close();
  }
}

TEST_F(StaleTemporaryTest, LeftoversStayWithoutTheLock) {
  CardFile reader;
  ASSERT_EQ(reader.Open(fs, "karty.krt", OpenMode::ReadOnly), 0);
  EXPECT_EQ(dir.Names(), Everything());

  // Another copy holds the file: whatever is beside it may be its commit.
  CardFile holder;
  ASSERT_EQ(holder.Open(fs, "karty.krt", OpenMode::ReadWrite), 0);
  for (const std::string& name : kLeftovers) dir.Write(name, "the holder's commit");
  CardFile second;
  EXPECT_EQ(second.Open(fs, "karty.krt", OpenMode::ReadWrite), EWOULDBLOCK);
  EXPECT_EQ(dir.Names(), Everything());
}

TEST_F(StaleTemporaryTest, LeftoversBesideAFileInAnotherFolder) {
  ASSERT_EQ(mkdir("sub", 0755), 0);
  dir.Write("sub/karty.krt", kRecord);
  dir.Write("sub/.karty.krt.dorano-tmp3", "half a commit");
  CardFile file;
  ASSERT_EQ(file.Open(fs, "sub/karty.krt", OpenMode::ReadWrite), 0);
  EXPECT_FALSE(dir.Exists("sub/.karty.krt.dorano-tmp3"));
  EXPECT_TRUE(dir.Exists("sub/karty.krt"));
  // The leftovers of the file of the same name in the current folder stay.
  EXPECT_EQ(dir.Names(), Sorted([&] {
              std::vector<std::string> names = Everything();
              names.push_back("sub");
              return names;
            }()));
}

}  // namespace
}  // namespace dorano
