/*
 * Checks upper-casing, base letters and the matching of a typed character, which work on single
 * CP852 bytes. Expected values are written as UTF-8 and converted, which keeps the literals
 * readable. Two tests also walk all 256 byte values, so a change outside the listed letters shows
 * up too.
 */
#include "text/czech_text.h"

#include <gtest/gtest.h>

#include <array>

#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;

TEST(CzechText, UpperString) {
  EXPECT_EQ(Utf8FromCp852(CzechUpperString(Cp852FromUtf8("žluťoučký kůň"))), "ŽLUŤOUČKÝ KŮŇ");
  EXPECT_EQ(Utf8FromCp852(CzechUpperString(Cp852FromUtf8("áčďéěíňóřšťúůýž äëöüĺľŕ"))), "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ ÄËÖÜĹĽŔ");
  EXPECT_EQ(CzechUpperString(""), "");
}

TEST(CzechText, BytesOutsideTheTableStay) {
  // Several of these letters, such as ő and ł, have capitals in the code page and still must stay
  // as they are.
  for (const char* glyph : {"Ž", "7", "ő", "ű", "ł", "ą", "ę", "ś", "ż", "ź", "ć", "ń", "ă", "ţ", "â", "đ", "@"}) {
    const std::string byte = Cp852FromUtf8(glyph);
    ASSERT_EQ(byte.size(), 1u) << glyph;
    EXPECT_EQ(CzechUpCase(static_cast<uint8_t>(byte[0])), static_cast<uint8_t>(byte[0])) << glyph;
  }
  int changed = 0;
  for (int b = 0; b < 256; ++b) changed += CzechUpCase(static_cast<uint8_t>(b)) != b;
  // The 26 ASCII letters and the 22 accented ones that UpperString lists, 15 before its space and
  // 7 after.
  EXPECT_EQ(changed, 26 + 22);
}

uint8_t Byte(const char* utf8) {
  const std::string byte = Cp852FromUtf8(utf8);
  // EXPECT, because ASSERT cannot be used in a function that returns a value. If the conversion
  // gives nothing, the test fails here and the result is 0, the string's terminator.
  EXPECT_EQ(byte.size(), 1u) << utf8;
  return static_cast<uint8_t>(byte[0]);
}

// Every letter of code page 852 with a diacritic, by its glyph; every other
// byte keeps its letter (ß, ×, digits, signs, frames) and only changes case.
TEST(CzechText, BaseLetters) {
  const struct {
    const char* letters;
    char base;
  } cases[] = {
      {"aáäâăAÁÄÂĂąĄ", 'A'}, {"cčČćĆçÇ", 'C'},   {"dďĎđĐ", 'D'},     {"eéěÉĚëËęĘ", 'E'}, {"iíÍîÎ", 'I'},
      {"lĺľĹĽłŁ", 'L'},      {"nňŇńŃ", 'N'},     {"oóÓöÖôÔőŐ", 'O'}, {"rřŘŕŔ", 'R'},     {"sšŠśŚşŞ", 'S'},
      {"tťŤţŢ", 'T'},        {"uúůÚŮüÜűŰ", 'U'}, {"yýÝ", 'Y'},       {"zžŽźŹżŻ", 'Z'},
  };
  std::array<uint8_t, 256> expected{};
  // Upper-casing is the starting value for every byte and the table then overrides it: ő first
  // stays ő and then becomes O, while ß keeps its own value.
  for (int b = 0; b < 256; ++b) expected[static_cast<std::size_t>(b)] = CzechUpCase(static_cast<uint8_t>(b));
  for (const auto& c : cases)
    for (const char letter : Cp852FromUtf8(c.letters)) expected[static_cast<uint8_t>(letter)] = c.base;
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(CzechBaseLetter(static_cast<uint8_t>(b)), expected[static_cast<std::size_t>(b)])
        << std::hex << b << " " << Utf8OfCp852Byte(static_cast<uint8_t>(b));
  for (const char* other : {"ß", "7", "@", " ", "×", "░", "."})
    EXPECT_EQ(CzechBaseLetter(Byte(other)), Byte(other)) << other;
}

TEST(CzechText, TypedMatches) {
  // A plain typed letter matches its accented forms in either case, an accented one just itself in
  // either case: r finds ř, but ř finds neither r nor ŕ.
  const struct {
    const char* typed;
    const char* stored;
    bool matches;
  } cases[] = {
      {"a", "a", true},  {"a", "A", true},  {"A", "á", true},  {"a", "Á", true},  {"c", "Č", true},  {"r", "ř", true},
      {"R", "Ř", true},  {"u", "ů", true},  {"u", "Ú", true},  {"U", "ů", true},  {"ř", "ř", true},  {"ř", "Ř", true},
      {"Ř", "ř", true},  {"ř", "r", false}, {"ř", "R", false}, {"ř", "ŕ", false}, {"ů", "ů", true},  {"ů", "Ů", true},
      {"ů", "u", false}, {"ů", "ú", false}, {"ú", "Ú", true},  {"ú", "ů", false}, {"á", "a", false}, {"a", "b", false},
      {"é", "ě", false}, {"1", "1", true},  {"@", "@", true},  {".", ",", false}, {"s", "ß", false}, {" ", " ", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CzechTypedMatches(Byte(c.typed), Byte(c.stored)), c.matches) << c.typed << " / " << c.stored;
}

}  // namespace
}  // namespace dorano
