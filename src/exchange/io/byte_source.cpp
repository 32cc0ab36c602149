/*
 * Serves an import's bytes from memory or from an open file, and spools a stream into a nameless
 * temporary file. Both sources keep just a position, which Read advances by the bytes delivered
 * and Rewind sets to zero. The spooled file is returned open, for reading by offset.
 */
#include "exchange/io/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/atomic_replace.h"

namespace dorano {

int StringByteSource::Read(std::span<char> buffer, std::size_t& count) {
  // With 10 bytes left, a piece of 4 and a larger buffer, reads give 4, 4, 2, then 0 for the end.
  count = std::min({buffer.size(), piece_, bytes_.size() - position_});
  std::memcpy(buffer.data(), bytes_.data() + position_, count);
  position_ += count;
  return 0;
}

int StringByteSource::Rewind() {
  position_ = 0;
  return 0;
}

int OpenFileByteSource::Read(std::span<char> buffer, std::size_t& count) {
  const std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
  const int result = file_.ReadAt(offset_, bytes, count);
  if (result == 0) offset_ += count;
  return result;
}

int OpenFileByteSource::Rewind() {
  offset_ = 0;
  return 0;
}

int SpoolToTemporaryFile(FileSystem& fs, const std::string& directory, std::istream& stream, uint64_t limit,
                         std::unique_ptr<OpenFile>& file) {
  std::string path;
  if (const int result = CreateTemporaryBeside(fs, directory + "/dorano-import", path, file)) return result;
  auto fail = [&file](int result) {
    file->Close();
    file.reset();
    return result;
  };
  // The open file is all that is needed; without a name it vanishes with the
  // process, even one that is killed.
  if (const int result = fs.Remove(path)) return fail(result);
  std::vector<char> buffer(65536);
  uint64_t offset = 0;
  while (stream) {
    stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto count = static_cast<std::size_t>(stream.gcount());
    if (count == 0) break;
    // offset never exceeds limit, so the subtraction cannot wrap. With limit 100 and 90 stored, 10
    // more bytes pass and 11 fail unwritten.
    if (count > limit - offset) return fail(kStreamTooLong);
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(buffer.data()), count);
    if (const int result = file->WriteAt(offset, data)) return fail(result);
    offset += count;
  }
  // A short last block sets eofbit and failbit but not badbit, so reaching the end counts as
  // success.
  return stream.bad() ? fail(EIO) : 0;
}

}  // namespace dorano
