#include "text/cp852.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <random>
#include <string>

namespace dorano {
namespace {

using namespace literals;

// What the system's iconv makes of one CP852 byte, as a code point.
char32_t IconvGlyph(uint8_t byte) {
  iconv_t cd = iconv_open("UTF-32LE", "CP852");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = 1, outLeft = sizeof out;
  iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  return static_cast<char32_t>(static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8 |
                               static_cast<uint8_t>(out[2]) << 16);
}

TEST(Cp852, TableAgreesWithIconv) {
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;
    EXPECT_EQ(kCp852Glyphs[static_cast<std::size_t>(b)], IconvGlyph(static_cast<uint8_t>(b))) << std::hex << b;
  }
}

TEST(Cp852, PcGlyphsBelow32) {
  EXPECT_EQ(kCp852Glyphs[0x18], U'↑');
  EXPECT_EQ(kCp852Glyphs[0x19], U'↓');
  EXPECT_EQ(kCp852Glyphs[0x1E], U'▲');
  EXPECT_EQ(kCp852Glyphs[0x1F], U'▼');
  EXPECT_EQ(kCp852Glyphs[0x7F], U'⌂');
}

TEST(Cp852, EveryGlyphTurnsBackIntoItsByte) {
  for (int b = 1; b < 256; ++b) {
    const auto back = Cp852FromUnicode(kCp852Glyphs[static_cast<std::size_t>(b)]);
    // § is both the PC glyph of byte 0x15 and the CP852 letter 0xF5.
    EXPECT_EQ(back, static_cast<uint8_t>(b == 0x15 ? 0xF5 : b)) << b;
  }
  EXPECT_FALSE(Cp852FromUnicode(U'€').has_value());
  EXPECT_FALSE(Cp852FromUnicode(U'日').has_value());
  // Nothing else gives a byte, and what does gives one that shows it.
  int found = 0;
  for (char32_t c = 0; c < 0x30000; ++c) {
    const auto byte = Cp852FromUnicode(c);
    if (!byte) continue;
    ++found;
    ASSERT_EQ(kCp852Glyphs[*byte], c) << static_cast<unsigned>(c);
  }
  EXPECT_EQ(found, 254);  // 255 bytes, § shown by two
}

TEST(Cp852, Utf8RoundTripDropsWhatCp852Lacks) {
  EXPECT_EQ(Cp852FromUtf8("Řehoř Šťastný €"),
            "\xFC"
            "eho\xFD \xE6\x9C"
            "astn\xEC ");
  EXPECT_EQ(Utf8FromCp852(Cp852FromUtf8("Příliš žluťoučký kůň")), "Příliš žluťoučký kůň");
  EXPECT_EQ(Cp852FromUtf8("\xC3"), "");  // a cut sequence is dropped
  EXPECT_EQ("NÁPOVĚDA"_cp,
            "N\xB5POV\xB7"
            "DA");
}

// Printable ASCII is copied eight bytes at a time and everything else looked
// up: texts of every length up to five such steps, mixing bytes on both sides
// of the printable range's edges at every position, come out as their bytes'
// glyphs one after the other, after what the string already held.
TEST(Cp852, AppendedUtf8IsEachBytesGlyphInTurn) {
  const uint8_t bytes[] = {0x00, 0x09, 0x1F, 0x20, 0x3F, 0x40, 'a', 0x7E, 0x7F, 0x80, 0xA0, 0xFF};
  std::mt19937 random(852);
  for (std::size_t length = 0; length <= 40; ++length) {
    for (int round = 0; round < 40; ++round) {
      std::string cp852;
      // Mostly printable, so that whole steps of it occur too.
      for (std::size_t i = 0; i < length; ++i)
        cp852 += static_cast<char>(random() % 3 ? 0x20 + random() % 0x5F : bytes[random() % std::size(bytes)]);
      std::string expected = "x";
      for (const char c : cp852) expected += Utf8OfCp852Byte(static_cast<uint8_t>(c));
      std::string out = "x";
      AppendUtf8FromCp852(out, cp852);
      ASSERT_EQ(out, expected) << testing::PrintToString(cp852);
    }
  }
}

}  // namespace
}  // namespace dorano
