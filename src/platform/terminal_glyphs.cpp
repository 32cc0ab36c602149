/*
 * Fills the byte-to-glyph table by asking the caller's width function about each CP852 glyph in
 * turn.
 */
#include "platform/terminal_glyphs.h"

#include <cwchar>

#include "text/cp852.h"

namespace dorano {

std::array<char32_t, 256> TerminalGlyphs(ColumnWidth width) {
  std::array<char32_t, 256> glyphs{};
  for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
    const char32_t glyph = kCp852Glyphs[byte];
    // A width of -1, wcwidth's answer for unprintable characters, fails this test too.
    if (width(glyph) == 1) {
      glyphs[byte] = glyph;
    } else {
      glyphs[byte] = glyph == U'\u00AD' ? U'-' : U'?';
    }
  }
  return glyphs;
}

int LocaleColumnWidth(char32_t glyph) {
  if (glyph == U'\u00AD') return 0;
  return wcwidth(static_cast<wchar_t>(glyph));
}

}  // namespace dorano
