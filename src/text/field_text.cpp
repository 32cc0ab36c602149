/*
 * Copies CP852 text out as UTF-8 through a glyph table built at compile time.
 */
#include "text/field_text.h"

#include "text/cp852.h"

namespace dorano {

std::string FieldUtf8(std::string_view cp852) {
  std::string utf8;
  AppendFieldUtf8(utf8, cp852);
  return utf8;
}

void AppendFieldUtf8(std::string& out, std::string_view cp852) {
  // Only bytes 9 to 13 change, so the printable-ASCII check below still holds.
  static constexpr Utf8GlyphTable kLineSafe = [] {
    Utf8GlyphTable table = kCp852Utf8;
    for (std::size_t b = '\t'; b <= '\r'; ++b) table[b] = {{' '}, 1};
    return table;
  }();
  static_assert(KeepsPrintableAscii(kLineSafe));
  AppendUtf8Glyphs(out, cp852, kLineSafe);
}

}  // namespace dorano
