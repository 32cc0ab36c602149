/*
 * Spools string streams into a temporary file and checks what comes back and what is left behind.
 * After a success the bytes are read twice through a byte source on the open file, with a rewind
 * between. After a failure the file pointer must still be empty.
 */
#include "exchange/io/byte_source.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace dorano {
namespace {

// Stops at a nonzero return as well as at a zero count, so a failed read shows up as missing bytes
// in the caller's comparison.
std::string ReadAll(ByteSource& input) {
  std::string all;
  char buffer[1000];
  std::size_t count = 0;
  while (input.Read(buffer, count) == 0 && count > 0) all.append(buffer, count);
  return all;
}

TEST(ByteSourceTest, SpoolsAStreamIntoAFileThatLeavesNoName) {
  test::TempDir dir;
  PosixFileSystem fs;
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "řádek " + std::to_string(i) + "\r\n";
  std::istringstream stream(bytes);
  std::unique_ptr<OpenFile> file;
  // The limit equals the stream's own 288,890 bytes, so a stream that just fills it must pass.
  ASSERT_EQ(SpoolToTemporaryFile(fs, ".", stream, bytes.size(), file), 0);
  EXPECT_TRUE(dir.Names().empty());
  OpenFileByteSource input(*file);
  EXPECT_EQ(ReadAll(input), bytes);
  ASSERT_EQ(input.Rewind(), 0);
  EXPECT_EQ(ReadAll(input), bytes);
  file->Close();
}

TEST(ByteSourceTest, ReportsADirectoryItCannotSpoolInto) {
  PosixFileSystem fs;
  std::istringstream stream("x");
  std::unique_ptr<OpenFile> file;
  EXPECT_NE(SpoolToTemporaryFile(fs, "/no/such/directory", stream, 1, file), 0);
  EXPECT_FALSE(file);
}

TEST(ByteSourceTest, StopsAStreamLongerThanTheLimit) {
  test::TempDir dir;
  PosixFileSystem fs;
  // Past the limit within the first piece and after many.
  for (const std::size_t limit : {std::size_t{10}, std::size_t{300000}}) {
    SCOPED_TRACE(limit);
    std::istringstream stream(std::string(limit + 1, 'x'));
    std::unique_ptr<OpenFile> file;
    EXPECT_EQ(SpoolToTemporaryFile(fs, ".", stream, limit, file), kStreamTooLong);
    EXPECT_FALSE(file);
    EXPECT_TRUE(dir.Names().empty());
  }
}

}  // namespace
}  // namespace dorano
