#include "text/charset.h"

#include <gtest/gtest.h>

#include "support/expected_text.h"

namespace dorano {
namespace {

TEST(CharsetTest, TellsUtf8FromOtherBytes) {
  const struct {
    std::string_view bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"Novák Černý", true},
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"Nov\xE1k", false},          // Windows-1250 á
      {"\xC0\xAF", false},          // overlong "/"
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xC5", false},              // cut short
      // Two-byte sequences, as Czech letters are: the lowest and highest
      // ones, an overlong one, and a lead without its second byte.
      {"\xC2\x80\xDF\xBF", true},
      {"\xC1\xBF", false},
      {"\xC5\x41", false},
      {"\xC5\xC5\x99", false},
      {"\xC5\x99\xC5", false},
      {"\xE2\x82", false},  // cut short
      // Runs of ASCII long enough to be looked at eight bytes at a time.
      {"abcdefghijklmnop", true},
      {"1234567\xC5\x99 and more ASCII after it", true},
      {"12345678\xE1", false},
      {"abcdefghijklmnopqrstuvw\xC0\xAFxyz", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(CharsetTest, ConvertsLegacyCodePagesToUtf8) {
  EXPECT_EQ(ConvertToUtf8("\x8A\xED\x9Aka \xC8", "WINDOWS-1250"), "Šíška Č");
  EXPECT_EQ(ConvertToUtf8("\xA9\xED\xB9ka", "ISO-8859-2"), "Šíška");
  EXPECT_EQ(ConvertToUtf8("\xAC\x9F", "CP852"), "Čč");
  EXPECT_EQ(ConvertToUtf8("plain", "UTF-8"), "plain");
}

TEST(CharsetTest, RefusesUnknownCharsetsAndInvalidBytes) {
  EXPECT_FALSE(IsKnownCharset("NO-SUCH-CHARSET"));
  EXPECT_TRUE(IsKnownCharset("windows-1250"));
  EXPECT_EQ(ConvertToUtf8("x", "NO-SUCH-CHARSET"), std::nullopt);
  EXPECT_EQ(ConvertToUtf8("Nov\xE1k", "UTF-8"), std::nullopt);
  // Longer than one conversion buffer, so the loop carries on past E2BIG.
  const std::string long1250(10000, '\x9A');
  EXPECT_EQ(ConvertToUtf8(long1250, "WINDOWS-1250"), test::Repeat("š", 10000));
}

}  // namespace
}  // namespace dorano
