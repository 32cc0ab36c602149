#include "exchange/io/byte_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <istream>
#include <string>

#include "exchange/io/byte_source.h"

namespace dorano {
namespace {

// Every byte of a source of about three buffers' worth, whatever the sizes the
// reader asks for and the source hands out, in the source's order.
TEST(ByteSourceBufTest, HandsOverEveryByteWhateverTheReadSizes) {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>('a' + i % 23));
  const struct {
    std::size_t piece;  // the most the source hands out at a time
    std::size_t block;  // what the reader asks for at a time
  } cases[] = {{65536, 65536}, {1000, 65536}, {65536, 100000}, {7, 70000}, {65536, 10}, {100000, 65535}};
  for (const auto& c : cases) {
    StringByteSource source(bytes, c.piece);
    ByteSourceBuf buffer(source);
    std::istream in(&buffer);
    // A byte read alone first, so that a block read finds one buffered.
    std::string read(1, static_cast<char>(in.get()));
    std::string block(c.block, '\0');
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
      read.append(block, 0, static_cast<std::size_t>(in.gcount()));
    EXPECT_EQ(read, bytes) << "piece " << c.piece << ", block " << c.block;
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(buffer.error(), 0);
  }
}

// Hands out its bytes, then fails.
class FailingInput : public ByteSource {
 public:
  explicit FailingInput(std::size_t good) : good_(good) {}
  int Read(std::span<char> buffer, std::size_t& count) override {
    count = std::min(buffer.size(), good_ - position_);
    if (count == 0) return EIO;
    std::fill_n(buffer.data(), count, 'x');
    position_ += count;
    return 0;
  }
  int Rewind() override { return 0; }

 private:
  std::size_t good_;
  std::size_t position_ = 0;
};

TEST(ByteSourceBufTest, ABlockReadStopsAtAFailureAndKeepsIt) {
  for (const std::size_t block : {std::size_t{100}, std::size_t{65536}, std::size_t{200000}}) {
    FailingInput source(150000);
    ByteSourceBuf buffer(source);
    std::istream in(&buffer);
    std::string chunk(block, '\0');
    std::size_t total = 0;
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
      total += static_cast<std::size_t>(in.gcount());
    EXPECT_EQ(total, 150000u) << "block " << block;
    EXPECT_EQ(buffer.error(), EIO) << "block " << block;
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
  }
}

}  // namespace
}  // namespace dorano
