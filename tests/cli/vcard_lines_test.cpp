/*
 * Feeds the reader vCard bytes from string streams and checks the logical lines it yields: where
 * they end, how folded and soft-broken lines are joined, and how much of a long line is kept. Next
 * is called until it returns false; after that the reader's flags tell why it stopped.
 */
#include "cli/vcard_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace dorano {
namespace {

using Lines = std::vector<std::pair<long, std::string>>;

// One VcardLine serves all calls, so the results also show that Next replaces the text of the line
// before.
Lines ReadLines(const std::string& bytes, std::size_t maxBytes = kMaxVcardLineBytes) {
  std::istringstream in(bytes);
  VcardLineReader reader(in, maxBytes);
  Lines lines;
  VcardLine line;
  while (reader.Next(line)) lines.emplace_back(line.number, line.text);
  return lines;
}

// CR CR LF counts as one line end, but LF LF leaves an empty line that is still numbered. Only a
// complete byte order mark is dropped; its first two bytes alone stay in the text.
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
  for (int i = 0; i < 20000; ++i) photo += "QUJDRA==\r\n ";
  std::istringstream in(photo + "x\r\nTEL:1\r\n" + std::string(100, 'y') + "\nZ:1\n");
  VcardLineReader reader(in, 64);
  VcardLine line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_TRUE(line.cut);
  EXPECT_EQ(line.text.size(), 64u);
  EXPECT_EQ(line.text.substr(0, 17), "PHOTO;ENCODING=b:");
  ASSERT_TRUE(reader.Next(line));
  EXPECT_FALSE(line.cut);
  EXPECT_EQ(line.text, "TEL:1");
  EXPECT_EQ(line.number, 20002);
  ASSERT_TRUE(reader.Next(line));
  EXPECT_TRUE(line.cut);
  // The other 36 bytes are skipped, not returned as a line of their own.
  EXPECT_EQ(line.text, std::string(64, 'y'));
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.text, "Z:1");
  EXPECT_FALSE(reader.Next(line));
  EXPECT_FALSE(reader.failed());
}

TEST(VcardLinesTest, TellsEmptyUtf16AndUnreadableSources) {
  std::istringstream empty("");
  VcardLineReader emptyReader(empty);
  VcardLine line;
  EXPECT_FALSE(emptyReader.Next(line));
  EXPECT_TRUE(emptyReader.empty());

  // The length is given because the text holds zero bytes, at which a plain C string would end.
  // The literal is split because "B" is a hex digit and would be read as part of \xFE.
  std::istringstream utf16(
      std::string("\xFF\xFE"
                  "B\0E\0",
                  6));
  VcardLineReader utf16Reader(utf16);
  while (utf16Reader.Next(line)) {
  }
  EXPECT_TRUE(utf16Reader.utf16());

  std::istringstream broken("A:1\n");
  broken.setstate(std::ios::badbit);
  VcardLineReader brokenReader(broken);
  EXPECT_FALSE(brokenReader.Next(line));
  EXPECT_TRUE(brokenReader.failed());
}

}  // namespace
}  // namespace dorano
