// The bytes an import reads, from the start as often as it needs: the vCard
// and CSV readers read through it, and telling UTF-8 from a legacy code page
// in a CSV file takes a look at the whole input before the first record is
// read. A file is simply read twice; standard input, which
// cannot be, is first copied into an unnamed temporary file, so that memory
// stays small however long the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string_view>

#include "platform/file_system.h"

namespace dorano {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to buffer.size() bytes; count is 0 at the end. 0 or errno.
  virtual int Read(std::span<char> buffer, std::size_t& count) = 0;
  // Goes back to the first byte. 0 or errno.
  virtual int Rewind() = 0;
};

// Bytes in memory, handed out at most piece bytes at a time, so that tests
// can cut the input anywhere.
class StringByteSource : public ByteSource {
 public:
  explicit StringByteSource(std::string_view bytes, std::size_t piece = 65536) : bytes_(bytes), piece_(piece) {}
  int Read(std::span<char> buffer, std::size_t& count) override;
  int Rewind() override;

 private:
  std::string_view bytes_;
  std::size_t piece_;
  std::size_t position_ = 0;
};

// An open file, read from its start.
class OpenFileByteSource : public ByteSource {
 public:
  explicit OpenFileByteSource(OpenFile& file) : file_(file) {}
  int Read(std::span<char> buffer, std::size_t& count) override;
  int Rewind() override;

 private:
  OpenFile& file_;
  uint64_t offset_ = 0;
};

// Copies everything from stream into a new temporary file in directory (the
// name removed at once, so nothing is left behind whatever happens) and
// returns it open. 0 or errno; EIO when the stream fails, kStreamTooLong (and
// no file) as soon as the stream holds more than limit bytes.
inline constexpr int kStreamTooLong = -1;
int SpoolToTemporaryFile(FileSystem& fs, const std::string& directory, std::istream& stream, uint64_t limit,
                         std::unique_ptr<OpenFile>& file);

}  // namespace dorano
