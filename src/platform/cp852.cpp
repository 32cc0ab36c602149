#include "platform/cp852.h"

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

void AppendUtf8FromCp852(std::string& out, std::string_view cp852) {
  // Room for the longest case (three bytes a glyph) first, so that the loop
  // only stores: the address query converts every field it lists.
  const std::size_t start = out.size();
  out.resize(start + 3 * cp852.size());
  char* next = out.data() + start;
  for (const char c : cp852) {
    const char32_t cp = kCp852Glyphs[static_cast<uint8_t>(c)];
    if (cp < 0x80) {
      *next++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *next++ = static_cast<char>(0xC0 | (cp >> 6));
      *next++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *next++ = static_cast<char>(0xE0 | (cp >> 12));
      *next++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *next++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
}

}  // namespace dorano
