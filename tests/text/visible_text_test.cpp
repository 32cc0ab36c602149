#include "text/visible_text.h"

#include <gtest/gtest.h>

namespace dorano {
namespace {

TEST(VisibleTextTest, ShowsControlCharactersAndStrayBytesAsTheirBytes) {
  const struct {
    std::string_view text;
    std::string_view shown;
  } cases[] = {
      {"", ""},
      {"Novák, Žižkova 12 – č. 5 ✓", "Novák, Žižkova 12 – č. 5 ✓"},
      {"a\\x1b b", "a\\x1b b"},
      {"\x1b[31mčervená\x1b[0m", "\\x1b[31mčervená\\x1b[0m"},
      {"\x1b]0;titulek\x07", "\\x1b]0;titulek\\x07"},
      {"řádek\nnový\r\tkonec\x7F", "řádek\\x0anový\\x0d\\x09konec\\x7f"},
      {std::string_view("a\0b", 3), "a\\x00b"},
      // C1 controls in UTF-8: CSI, OSC and ST.
      {"\xC2\x9B"
       "31m \xC2\x9D"
       "0;x\xC2\x9C",
       "\\xc2\\x9b31m \\xc2\\x9d0;x\\xc2\\x9c"},
      {"\xC2\xA0nbsp", "\xC2\xA0nbsp"},
      // Bytes of no valid sequence: a lone C1 byte, a cut sequence, an
      // overlong ESC, a surrogate, and a code page's letter.
      {"\x9B"
       "31m",
       "\\x9b31m"},
      {"konec \xC5", "konec \\xc5"},
      {"\xC0\x9B", "\\xc0\\x9b"},
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
      {"Nov\xA0k", "Nov\\xa0k"},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace dorano
