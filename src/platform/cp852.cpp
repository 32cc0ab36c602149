#include "platform/cp852.h"

#include <cstring>

namespace dorano {

std::string Cp852FromUtf8(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (const auto byte = Cp852FromUnicode(DecodeUtf8(utf8, pos))) out.push_back(static_cast<char>(*byte));
  }
  return out;
}

std::string Utf8FromCp852(std::string_view cp852) {
  std::string out;
  AppendUtf8FromCp852(out, cp852);
  return out;
}

std::string_view Utf8OfCp852Byte(uint8_t byte) {
  const Utf8Glyph& glyph = kCp852Utf8[byte];
  return {glyph.bytes.data(), glyph.length};
}

void AppendUtf8FromCp852(std::string& out, std::string_view cp852) { AppendUtf8Glyphs(out, cp852, kCp852Utf8); }

void AppendUtf8Glyphs(std::string& out, std::string_view cp852, const Utf8GlyphTable& table) {
  // Room for the longest case (three bytes a glyph, and the pad of the last
  // one) first, so that the loop only stores.
  const std::size_t start = out.size();
  out.resize(start + 3 * cp852.size() + 1);
  char* next = out.data() + start;
  for (const char c : cp852) {
    const Utf8Glyph& glyph = table[static_cast<uint8_t>(c)];
    std::memcpy(next, glyph.bytes.data(), glyph.bytes.size());
    next += glyph.length;
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
}

}  // namespace dorano
