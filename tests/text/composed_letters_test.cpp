#include "text/composed_letters.h"

#include <gtest/gtest.h>

#include "text/cp852.h"
#include "text/latin_base_letters.h"

namespace dorano {
namespace {

TEST(ComposeCp852Letters, JoinsABaseLetterAndItsMarkWhereCp852HasTheLetter) {
  struct Case {
    std::string decomposed, composed;
  } cases[] = {
      {"Jir\xcc\x8ci\xcc\x81.krt", "Jiří.krt"},      // caron, acute
      {"U\xcc\x8a\x64\x65\xcc\x8c", "Ůdě"},          // ring above, caron
      {"Zo\xcc\x88\x72\xcc\x8c", "Zöř"},             // diaeresis
      {"O\xcc\x8bz\xcc\x87s\xcc\xa7", "Őżş"},        // double acute, dot above, cedilla
      {"a\xcc\xa8\x61\xcc\x86\x61\xcc\x82", "ąăâ"},  // ogonek, breve, circumflex
      {"Jiří.krt", "Jiří.krt"},                      // composed already
      {"a\xcc\x83", "a\xcc\x83"},                    // ã: not in CP852, stays apart
      {"r\xcc\x8c\xcc\x8c", "ř\xcc\x8c"},            // a second mark joins no letter
      {"\xcc\x8cr", "\xcc\x8cr"},                    // a mark before any letter
      {"\xc3\xa1\xcc\x81", "\xc3\xa1\xcc\x81"},      // á and one more acute
      {"x\xcc\x8c", "x\xcc\x8c"},                    // no x with caron anywhere
      {"\xff\xcc\x8c", "\xff\xcc\x8c"},              // a malformed byte is no base
  };
  for (const Case& c : cases) EXPECT_EQ(ComposeCp852Letters(c.decomposed), c.composed) << c.decomposed;
}

// Every accented letter of the code page can be written decomposed: its
// base letter and one of the table's marks give it back. Ł, ł, Đ and đ carry
// a stroke, which has no decomposition.
TEST(ComposeCp852Letters, CoversEveryAccentedLetterOfCp852) {
  constexpr char32_t kMarks[] = {0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,
                                 0x0308, 0x030A, 0x030B, 0x030C, 0x0327, 0x0328};
  for (std::size_t byte = 0x80; byte < 0x100; ++byte) {
    const char32_t letter = kCp852Glyphs[byte];
    const std::string_view base = BaseLetters(letter);
    if (base.size() != 1) continue;
    if (letter == U'Ł' || letter == U'ł' || letter == U'Đ' || letter == U'đ') continue;
    int marks = 0;
    for (const char32_t mark : kMarks) marks += ComposedCp852Letter(static_cast<char32_t>(base[0]), mark) == letter;
    EXPECT_EQ(marks, 1) << "U+" << std::hex << static_cast<uint32_t>(letter);
  }
  // What the table composes is in the code page.
  for (char32_t base = 'A'; base <= 'z'; ++base) {
    for (const char32_t mark : kMarks) {
      const char32_t letter = ComposedCp852Letter(base, mark);
      if (letter != 0) {
        EXPECT_TRUE(Cp852FromUnicode(letter).has_value()) << static_cast<uint32_t>(letter);
      }
    }
  }
}

}  // namespace
}  // namespace dorano
