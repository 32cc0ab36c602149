#include "text/cp852.h"

#include <cstring>

namespace dorano {
namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101;

// Whether each of the eight bytes lies in 0x20-0x7E. Below 0x80 a byte plus
// 0x60 reaches 0x80 exactly from 0x20 on and a byte plus 1 only at 0x7F, and
// neither sum carries into the next byte.
bool AllPrintableAscii(uint64_t eight) {
  constexpr uint64_t kHighBits = 0x80 * kEveryByte;
  if (eight & kHighBits) return false;
  return ((eight + 0x60 * kEveryByte) & ~(eight + kEveryByte) & kHighBits) == kHighBits;
}

}  // namespace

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
  // Room for the longest case first, so that the conversion only stores.
  const std::size_t start = out.size();
  out.resize(start + 3 * cp852.size() + 1);
  char* const end = PutUtf8Glyphs(out.data() + start, cp852, table);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

char* PutUtf8Glyphs(char* out, std::string_view cp852, const Utf8GlyphTable& table) {
  const auto put = [&](char c) {
    const Utf8Glyph& glyph = table[static_cast<uint8_t>(c)];
    std::memcpy(out, glyph.bytes.data(), glyph.bytes.size());
    out += glyph.length;
  };
  // Card text is mostly printable ASCII, its own UTF-8: eight such bytes are
  // copied in one move, after one test of them all.
  std::size_t i = 0;
  for (; i + 8 <= cp852.size(); i += 8) {
    uint64_t eight;
    std::memcpy(&eight, cp852.data() + i, 8);
    if (AllPrintableAscii(eight)) {
      std::memcpy(out, &eight, 8);
      out += 8;
    } else {
      for (std::size_t k = 0; k < 8; ++k) put(cp852[i + k]);
    }
  }
  for (; i < cp852.size(); ++i) put(cp852[i]);
  return out;
}

}  // namespace dorano
