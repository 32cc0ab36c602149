// What a terminal draws for each CP852 byte: the byte's glyph, or a one-column
// substitute where the terminal would give the glyph another width, so that
// every cell of the 80 x 25 screen stays exactly one column wide.
#pragma once

#include <array>

namespace dorano {

// The number of terminal columns a character takes.
using ColumnWidth = int (*)(char32_t);

// The glyph of every byte under the given width rule.
std::array<char32_t, 256> TerminalGlyphs(ColumnWidth width);

// wcwidth in the current locale, except that the soft hyphen (byte 0xF0)
// counts as no column: it is a format character, which terminals draw as
// nothing or as a hyphen as they please.
int LocaleColumnWidth(char32_t glyph);

}  // namespace dorano
