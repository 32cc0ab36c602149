/*
 * Feeds byte strings to VcardLineReader and compares the logical lines it gives, with their
 * numbers and, where a bound matters, their cut flags. The reader ends lines, joins folds and soft
 * line breaks, drops a leading byte order mark and limits how much of a line it holds. The same
 * results must come out for every block size tried, since a block may end inside any of these
 * sequences. The last test reads the state that tells an ordinary end from an empty, UTF-16 or
 * failed source.
 */
#include "exchange/vcard/vcard_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace dorano {
namespace {

using Lines = std::vector<std::pair<long, std::string>>;

// One VcardLine is reused for all calls, so its number and text are copied out before the next
// call overwrites them.
Lines ReadLines(const std::string& bytes, std::size_t maxBytes = kMaxVcardLineBytes) {
  std::istringstream in(bytes);
  VcardLineReader reader(in, maxBytes);
  Lines lines;
  VcardLine line;
  while (reader.Next(line)) lines.emplace_back(line.number, line.text);
  return lines;
}

TEST(VcardLinesTest, EndsLinesAtLfCrLfAndStrayCrs) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"A:1\nB:2\n", {{1, "A:1"}, {2, "B:2"}}},
      {"A:1\r\nB:2", {{1, "A:1"}, {2, "B:2"}}},
      {"A:1\r\r\nB:2\r\r\n", {{1, "A:1"}, {2, "B:2"}}},
      {"A:1\rB:2\r", {{1, "A:1"}, {2, "B:2"}}},
      {"A:1\n\nB:2\n", {{1, "A:1"}, {2, ""}, {3, "B:2"}}},
      {"\xEF\xBB\xBF"
       "BEGIN:VCARD\r\n",
       {{1, "BEGIN:VCARD"}}},
      {"\xEF\xBB"
       "X\n",
       {{1, "\xEF\xBBX"}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(VcardLinesTest, JoinsFoldedLinesAndSoftLineBreaks) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      // A fold takes away exactly one space or tab.
      {"NOTE:ab\r\n c\r\n\t d\r\nX:1\r\n", {{1, "NOTE:abc d"}, {4, "X:1"}}},
      // A fold inside a two-byte character (ř is C5 99).
      {"FN:Dvo\xC5\r\n \x99\xC3\xA1k\r\n", {{1, "FN:Dvořák"}}},
      {"N;ENCODING=QUOTED-PRINTABLE:Nov=\r\n=C3=A1k\r\nX:1\r\n",
       {{1, "N;ENCODING=QUOTED-PRINTABLE:Nov=C3=A1k"}, {3, "X:1"}}},
      {"NOTE;quoted-printable:a=\nb=\nc\n", {{1, "NOTE;quoted-printable:abc"}}},
      // Without quoted-printable a final "=" is text.
      {"NOTE:a=\nX:1\n", {{1, "NOTE:a="}, {2, "X:1"}}},
      // QUOTED-PRINTABLE in the value declares nothing.
      {"NOTE:x QUOTED-PRINTABLE=\nX:1\n", {{1, "NOTE:x QUOTED-PRINTABLE="}, {2, "X:1"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(VcardLinesTest, HoldsALongLineOnlyUpToTheBound) {
  std::string photo = "PHOTO;ENCODING=b:";
  // Each round adds eight characters and one folded line end, so the whole property would be 17 +
  // 160,000 + 1 characters long, far past the bound of 64 set below.
  for (int i = 0; i < 20000; ++i) photo += "QUJDRA==\r\n ";
  std::istringstream in(photo + "x\r\nTEL:1\r\n" + std::string(100, 'y') + "\nZ:1\n");
  VcardLineReader reader(in, 64);
  VcardLine line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_TRUE(line.cut);
  EXPECT_EQ(line.text.size(), 64u);
  EXPECT_EQ(line.text.substr(0, 17), "PHOTO;ENCODING=b:");
  ASSERT_TRUE(reader.Next(line));
  // The cut flag belongs to one line and must be cleared when the same object takes the next.
  EXPECT_FALSE(line.cut);
  EXPECT_EQ(line.text, "TEL:1");
  EXPECT_EQ(line.number, 20002);
  ASSERT_TRUE(reader.Next(line));
  EXPECT_TRUE(line.cut);
  EXPECT_EQ(line.text, std::string(64, 'y'));
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.text, "Z:1");
  EXPECT_FALSE(reader.Next(line));
  // Running out of input is no failure, although Next returns false for both.
  EXPECT_FALSE(reader.failed());
}

// Each line's number, text and whether it was cut.
using CutLines = std::vector<std::tuple<long, std::string, bool>>;

// Like ReadLines, but with the block size chosen by the caller and the cut flag kept.
CutLines ReadCutLines(const std::string& bytes, std::size_t maxBytes, std::size_t blockBytes) {
  std::istringstream in(bytes);
  VcardLineReader reader(in, maxBytes, blockBytes);
  CutLines lines;
  VcardLine line;
  while (reader.Next(line)) lines.emplace_back(line.number, line.text, line.cut);
  return lines;
}

TEST(VcardLinesTest, GivesTheSameLinesWhereverABlockEnds) {
  const struct {
    std::string bytes;
    std::size_t maxBytes;
    CutLines lines;
  } cases[] = {
      {"A:1\r\nB:2\r\n", kMaxVcardLineBytes, {{1, "A:1", false}, {2, "B:2", false}}},
      {"A:1\r\r\nB:2\rC:3\n\nD:4",
       kMaxVcardLineBytes,
       {{1, "A:1", false}, {2, "B:2", false}, {3, "C:3", false}, {4, "", false}, {5, "D:4", false}}},
      {"\xEF\xBB\xBF"
       "BEGIN:VCARD\r\nN:X\r\n",
       kMaxVcardLineBytes,
       {{1, "BEGIN:VCARD", false}, {2, "N:X", false}}},
      {"\xEF\xBB"
       "X\nY\n",
       kMaxVcardLineBytes,
       {{1, "\xEF\xBBX", false}, {2, "Y", false}}},
      {"NOTE:ab\r\n c\r\n\t d\r\nX:1\r\n", kMaxVcardLineBytes, {{1, "NOTE:abc d", false}, {4, "X:1", false}}},
      {"N;ENCODING=QUOTED-PRINTABLE:Nov=\r\n=C3=A1k\r\nX:1=\r\nY:2",
       kMaxVcardLineBytes,
       {{1, "N;ENCODING=QUOTED-PRINTABLE:Nov=C3=A1k", false}, {3, "X:1=", false}, {4, "Y:2", false}}},
      // Line ends are looked for sixteen bytes at a time: lines longer than
      // that, ends at every place in those sixteen, and a last line without
      // an end after a shorter block (the bytes past a block's end are what
      // an earlier block left there, line ends included).
      {"ADR:0123456789abcdefghij\r\nN:a\nTEL:0123456789ab\rE:\r\n\n\r\nNOTE:0123456789abcdefghijklmnopq",
       kMaxVcardLineBytes,
       {{1, "ADR:0123456789abcdefghij", false},
        {2, "N:a", false},
        {3, "TEL:0123456789ab", false},
        {4, "E:", false},
        {5, "", false},
        {6, "", false},
        {7, "NOTE:0123456789abcdefghijklmnopq", false}}},
      // A cut line stays cut, and its folded rest is dropped, wherever the
      // blocks end.
      {"NOTE:0123456789\r\n abc\r\nX:1\r\n01234567\r\n",
       8,
       {{1, "NOTE:012", true}, {3, "X:1", false}, {4, "01234567", false}}},
  };
  for (const auto& c : cases) {
    // A block of one byte puts a boundary after every byte; the largest size, one more than the
    // input, takes it all in a single block with room left. The sizes between move the boundary
    // through each CR LF, fold and byte order mark.
    for (std::size_t block = 1; block <= c.bytes.size() + 1; ++block)
      EXPECT_EQ(ReadCutLines(c.bytes, c.maxBytes, block), c.lines)
          << testing::PrintToString(c.bytes) << " in blocks of " << block;
  }
}

TEST(VcardLinesTest, TellsEmptyUtf16AndUnreadableSources) {
  std::istringstream empty("");
  VcardLineReader emptyReader(empty);
  VcardLine line;
  EXPECT_FALSE(emptyReader.Next(line));
  EXPECT_TRUE(emptyReader.empty());

  // The length is given because the text holds zero bytes, and a plain C string would end at the
  // first, after "B". FF FE is the UTF-16 little-endian byte order mark.
  std::istringstream utf16(
      std::string("\xFF\xFE"
                  "B\0E\0",
                  6));
  VcardLineReader utf16Reader(utf16);
  // Lines given on the way, if any, are of no interest; the flag is looked at once reading has
  // ended.
  while (utf16Reader.Next(line)) {
  }
  EXPECT_TRUE(utf16Reader.utf16());

  std::istringstream broken("A:1\n");
  // The bad bit is set before the first read, so even the complete line in the stream must not be
  // given out.
  broken.setstate(std::ios::badbit);
  VcardLineReader brokenReader(broken);
  EXPECT_FALSE(brokenReader.Next(line));
  EXPECT_TRUE(brokenReader.failed());
}

}  // namespace
}  // namespace dorano
