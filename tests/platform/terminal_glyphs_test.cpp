#include "platform/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <clocale>

#include "text/cp852.h"

namespace dorano {
namespace {

TEST(TerminalGlyphs, GlyphsOfAnotherWidthGetASubstitute) {
  // A width rule under which the soft hyphen takes no column and the house
  // glyph of byte 0x7F takes two.
  const auto glyphs = TerminalGlyphs([](char32_t glyph) { return glyph == U'\u00AD' ? 0 : glyph == U'⌂' ? 2 : 1; });
  EXPECT_EQ(glyphs[0xF0], U'-');
  EXPECT_EQ(glyphs[0x7F], U'?');
  for (std::size_t byte = 0; byte < 256; ++byte) {
    if (byte != 0xF0 && byte != 0x7F) {
      EXPECT_EQ(glyphs[byte], kCp852Glyphs[byte]) << byte;
    }
  }
}

TEST(TerminalGlyphs, InAUtf8LocaleEveryCellIsOneColumn) {
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  const auto glyphs = TerminalGlyphs(LocaleColumnWidth);
  for (std::size_t byte = 0; byte < 256; ++byte) EXPECT_EQ(LocaleColumnWidth(glyphs[byte]), 1) << byte;
  EXPECT_EQ(glyphs[0xF0], U'-');
  EXPECT_EQ(glyphs[0xC9], U'╔');
  EXPECT_EQ(glyphs[0xFD], U'ř');
  std::setlocale(LC_CTYPE, previous.c_str());
}

}  // namespace
}  // namespace dorano
