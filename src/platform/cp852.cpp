#include "platform/cp852.h"

#include <array>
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

namespace {

// The UTF-8 bytes of every byte's glyph, worked out once. Every glyph is
// below U+10000, so three bytes hold each; the fourth holds the length.
constexpr auto kUtf8OfByte = [] {
  std::array<std::array<char, 4>, 256> table{};
  for (std::size_t b = 0; b < table.size(); ++b) {
    const char32_t cp = kCp852Glyphs[b];
    auto& bytes = table[b];
    if (cp < 0x80) {
      bytes = {static_cast<char>(cp), 0, 0, 1};
    } else if (cp < 0x800) {
      bytes = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0, 2};
    } else {
      bytes = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
               static_cast<char>(0x80 | (cp & 0x3F)), 3};
    }
  }
  return table;
}();

}  // namespace

std::string_view Utf8OfCp852Byte(uint8_t byte) {
  const auto& bytes = kUtf8OfByte[byte];
  return {bytes.data(), static_cast<std::size_t>(bytes[3])};
}

void AppendUtf8FromCp852(std::string& out, std::string_view cp852) {
  // Room for the longest case (three bytes a glyph) first, so that the loop
  // only stores: the address query converts every field it lists.
  const std::size_t start = out.size();
  out.resize(start + 3 * cp852.size());
  char* next = out.data() + start;
  for (const char c : cp852) {
    const auto& bytes = kUtf8OfByte[static_cast<uint8_t>(c)];
    std::memcpy(next, bytes.data(), 3);
    next += bytes[3];
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
}

}  // namespace dorano
