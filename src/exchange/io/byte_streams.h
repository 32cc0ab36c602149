// Standard streams over the program's file interface, so that the readers and
// writers made for streams work on files opened through FileSystem (real, or
// failing on purpose in tests): an input buffer over a rewindable byte source
// and an output buffer that writes an open file from its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <vector>

#include "exchange/io/byte_source.h"
#include "platform/file_system.h"

namespace dorano {

inline constexpr std::size_t kByteSourceBufferBytes = 65536;

// Reads source from where it stands. A failed read ends the stream as its end
// would; error() then tells it apart.
class ByteSourceBuf : public std::streambuf {
 public:
  explicit ByteSourceBuf(ByteSource& source) : source_(source), buffer_(kByteSourceBufferBytes) {}
  int error() const { return error_; }

 protected:
  int_type underflow() override;
  // Reads of a buffer's size or more go straight into the reader's memory:
  // the vCard reader reads its source in such blocks, and copying every byte
  // once more through this buffer was a measurable part of an import.
  std::streamsize xsgetn(char* out, std::streamsize count) override;

 private:
  ByteSource& source_;
  std::vector<char> buffer_;
  int error_ = 0;
};

// Writes file from offset 0 on, through a buffer. After the first failed
// write nothing more is written; error() holds its errno.
class OpenFileWriteBuf : public std::streambuf {
 public:
  explicit OpenFileWriteBuf(OpenFile& file) : file_(file), buffer_(65536) { Reset(); }
  int error() const { return error_; }
  // The bytes written to the file so far (pubsync() first for all of them).
  uint64_t written() const { return written_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  void Reset() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  bool Drain();

  OpenFile& file_;
  std::vector<char> buffer_;
  uint64_t written_ = 0;
  int error_ = 0;
};

}  // namespace dorano
