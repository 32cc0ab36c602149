/*
 * Checks the upper-casing of CP852 bytes and how the program's directory is cut from its path.
 */
#include "toolkit/czech_text.h"

#include <gtest/gtest.h>

#include "platform/cp852.h"

namespace dorano {
namespace {

using namespace literals;

TEST(CzechText, UpperString) {
  EXPECT_EQ(Utf8FromCp852(CzechUpperString(Cp852FromUtf8("žluťoučký kůň"))), "ŽLUŤOUČKÝ KŮŇ");
  EXPECT_EQ(Utf8FromCp852(CzechUpperString(Cp852FromUtf8("áčďéěíňóřšťúůýž äëöüĺľŕ"))), "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ ÄËÖÜĹĽŔ");
  EXPECT_EQ(CzechUpperString(""), "");
}

TEST(CzechText, BytesOutsideTheTableStay) {
  for (const char* glyph : {"Ž", "7", "ő", "ű", "ł", "ą", "ę", "ś", "ż", "ź", "ć", "ń", "ă", "ţ", "â", "đ", "@"}) {
    const std::string byte = Cp852FromUtf8(glyph);
    ASSERT_EQ(byte.size(), 1u) << glyph;
    EXPECT_EQ(CzechUpCase(static_cast<uint8_t>(byte[0])), static_cast<uint8_t>(byte[0])) << glyph;
  }
  int changed = 0;
  for (int b = 0; b < 256; ++b) changed += CzechUpCase(static_cast<uint8_t>(b)) != b;
  // The 26 ASCII letters plus the 22 accented ones that UpperString spells out; one more mapping
  // would change this sum.
  EXPECT_EQ(changed, 26 + 22);
}

TEST(CzechText, ProgramDirectoryOf) {
  // The result keeps its last slash and is empty when the path has none, so a file name can be
  // appended as it is.
  EXPECT_EQ(ProgramDirectoryOf("/opt/dorano/lib/dorano"), "/opt/dorano/lib/");
  EXPECT_EQ(ProgramDirectoryOf("dorano"), "");
  EXPECT_EQ(ProgramDirectoryOf(""), "");
  const std::string here = ProgramDirectory();
  // ASSERT ends the test here because back() on an empty string is undefined.
  ASSERT_FALSE(here.empty());
  EXPECT_EQ(here.back(), '/');
}

}  // namespace
}  // namespace dorano
