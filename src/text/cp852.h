// The code page 852 glyph table: the one place that knows which Unicode glyph
// each stored byte shows as. The terminal draws through it, typed UTF-8 is
// turned back into bytes through it, and the program's UTF-8 text literals are
// converted to CP852 bytes through it at compile time (the _cp suffix).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorano {

// Byte -> Unicode code point. Bytes 1-31 and 127 are the PC glyphs; byte 0
// shows as a blank.
inline constexpr std::array<char32_t, 256> kCp852Glyphs = {
    0x0020,  // 00 (nul, shown blank)
    0x263A,  // 01 white smiling face
    0x263B,  // 02 black smiling face
    0x2665,  // 03 black heart suit
    0x2666,  // 04 black diamond suit
    0x2663,  // 05 black club suit
    0x2660,  // 06 black spade suit
    0x2022,  // 07 bullet
    0x25D8,  // 08 inverse bullet
    0x25CB,  // 09 white circle
    0x25D9,  // 0A inverse white circle
    0x2642,  // 0B male sign
    0x2640,  // 0C female sign
    0x266A,  // 0D eighth note
    0x266B,  // 0E beamed eighth notes
    0x263C,  // 0F white sun with rays
    0x25BA,  // 10 black right-pointing pointer
    0x25C4,  // 11 black left-pointing pointer
    0x2195,  // 12 up down arrow
    0x203C,  // 13 double exclamation mark
    0x00B6,  // 14 pilcrow sign
    0x00A7,  // 15 section sign
    0x25AC,  // 16 black rectangle
    0x21A8,  // 17 up down arrow with base
    0x2191,  // 18 upwards arrow
    0x2193,  // 19 downwards arrow
    0x2192,  // 1A rightwards arrow
    0x2190,  // 1B leftwards arrow
    0x221F,  // 1C right angle
    0x2194,  // 1D left right arrow
    0x25B2,  // 1E black up-pointing triangle
    0x25BC,  // 1F black down-pointing triangle
    0x0020,  // 20 space
    0x0021,  // 21 exclamation mark
    0x0022,  // 22 quotation mark
    0x0023,  // 23 number sign
    0x0024,  // 24 dollar sign
    0x0025,  // 25 percent sign
    0x0026,  // 26 ampersand
    0x0027,  // 27 apostrophe
    0x0028,  // 28 left parenthesis
    0x0029,  // 29 right parenthesis
    0x002A,  // 2A asterisk
    0x002B,  // 2B plus sign
    0x002C,  // 2C comma
    0x002D,  // 2D hyphen-minus
    0x002E,  // 2E full stop
    0x002F,  // 2F solidus
    0x0030,  // 30 digit zero
    0x0031,  // 31 digit one
    0x0032,  // 32 digit two
    0x0033,  // 33 digit three
    0x0034,  // 34 digit four
    0x0035,  // 35 digit five
    0x0036,  // 36 digit six
    0x0037,  // 37 digit seven
    0x0038,  // 38 digit eight
    0x0039,  // 39 digit nine
    0x003A,  // 3A colon
    0x003B,  // 3B semicolon
    0x003C,  // 3C less-than sign
    0x003D,  // 3D equals sign
    0x003E,  // 3E greater-than sign
    0x003F,  // 3F question mark
    0x0040,  // 40 commercial at
    0x0041,  // 41 latin capital letter a
    0x0042,  // 42 latin capital letter b
    0x0043,  // 43 latin capital letter c
    0x0044,  // 44 latin capital letter d
    0x0045,  // 45 latin capital letter e
    0x0046,  // 46 latin capital letter f
    0x0047,  // 47 latin capital letter g
    0x0048,  // 48 latin capital letter h
    0x0049,  // 49 latin capital letter i
    0x004A,  // 4A latin capital letter j
    0x004B,  // 4B latin capital letter k
    0x004C,  // 4C latin capital letter l
    0x004D,  // 4D latin capital letter m
    0x004E,  // 4E latin capital letter n
    0x004F,  // 4F latin capital letter o
    0x0050,  // 50 latin capital letter p
    0x0051,  // 51 latin capital letter q
    0x0052,  // 52 latin capital letter r
    0x0053,  // 53 latin capital letter s
    0x0054,  // 54 latin capital letter t
    0x0055,  // 55 latin capital letter u
    0x0056,  // 56 latin capital letter v
    0x0057,  // 57 latin capital letter w
    0x0058,  // 58 latin capital letter x
    0x0059,  // 59 latin capital letter y
    0x005A,  // 5A latin capital letter z
    0x005B,  // 5B left square bracket
    0x005C,  // 5C reverse solidus
    0x005D,  // 5D right square bracket
    0x005E,  // 5E circumflex accent
    0x005F,  // 5F low line
    0x0060,  // 60 grave accent
    0x0061,  // 61 latin small letter a
    0x0062,  // 62 latin small letter b
    0x0063,  // 63 latin small letter c
    0x0064,  // 64 latin small letter d
    0x0065,  // 65 latin small letter e
    0x0066,  // 66 latin small letter f
    0x0067,  // 67 latin small letter g
    0x0068,  // 68 latin small letter h
    0x0069,  // 69 latin small letter i
    0x006A,  // 6A latin small letter j
    0x006B,  // 6B latin small letter k
    0x006C,  // 6C latin small letter l
    0x006D,  // 6D latin small letter m
    0x006E,  // 6E latin small letter n
    0x006F,  // 6F latin small letter o
    0x0070,  // 70 latin small letter p
    0x0071,  // 71 latin small letter q
    0x0072,  // 72 latin small letter r
    0x0073,  // 73 latin small letter s
    0x0074,  // 74 latin small letter t
    0x0075,  // 75 latin small letter u
    0x0076,  // 76 latin small letter v
    0x0077,  // 77 latin small letter w
    0x0078,  // 78 latin small letter x
    0x0079,  // 79 latin small letter y
    0x007A,  // 7A latin small letter z
    0x007B,  // 7B left curly bracket
    0x007C,  // 7C vertical line
    0x007D,  // 7D right curly bracket
    0x007E,  // 7E tilde
    0x2302,  // 7F house
    0x00C7,  // 80 latin capital letter c with cedilla
    0x00FC,  // 81 latin small letter u with diaeresis
    0x00E9,  // 82 latin small letter e with acute
    0x00E2,  // 83 latin small letter a with circumflex
    0x00E4,  // 84 latin small letter a with diaeresis
    0x016F,  // 85 latin small letter u with ring above
    0x0107,  // 86 latin small letter c with acute
    0x00E7,  // 87 latin small letter c with cedilla
    0x0142,  // 88 latin small letter l with stroke
    0x00EB,  // 89 latin small letter e with diaeresis
    0x0150,  // 8A latin capital letter o with double acute
    0x0151,  // 8B latin small letter o with double acute
    0x00EE,  // 8C latin small letter i with circumflex
    0x0179,  // 8D latin capital letter z with acute
    0x00C4,  // 8E latin capital letter a with diaeresis
    0x0106,  // 8F latin capital letter c with acute
    0x00C9,  // 90 latin capital letter e with acute
    0x0139,  // 91 latin capital letter l with acute
    0x013A,  // 92 latin small letter l with acute
    0x00F4,  // 93 latin small letter o with circumflex
    0x00F6,  // 94 latin small letter o with diaeresis
    0x013D,  // 95 latin capital letter l with caron
    0x013E,  // 96 latin small letter l with caron
    0x015A,  // 97 latin capital letter s with acute
    0x015B,  // 98 latin small letter s with acute
    0x00D6,  // 99 latin capital letter o with diaeresis
    0x00DC,  // 9A latin capital letter u with diaeresis
    0x0164,  // 9B latin capital letter t with caron
    0x0165,  // 9C latin small letter t with caron
    0x0141,  // 9D latin capital letter l with stroke
    0x00D7,  // 9E multiplication sign
    0x010D,  // 9F latin small letter c with caron
    0x00E1,  // A0 latin small letter a with acute
    0x00ED,  // A1 latin small letter i with acute
    0x00F3,  // A2 latin small letter o with acute
    0x00FA,  // A3 latin small letter u with acute
    0x0104,  // A4 latin capital letter a with ogonek
    0x0105,  // A5 latin small letter a with ogonek
    0x017D,  // A6 latin capital letter z with caron
    0x017E,  // A7 latin small letter z with caron
    0x0118,  // A8 latin capital letter e with ogonek
    0x0119,  // A9 latin small letter e with ogonek
    0x00AC,  // AA not sign
    0x017A,  // AB latin small letter z with acute
    0x010C,  // AC latin capital letter c with caron
    0x015F,  // AD latin small letter s with cedilla
    0x00AB,  // AE left-pointing double angle quotation mark
    0x00BB,  // AF right-pointing double angle quotation mark
    0x2591,  // B0 light shade
    0x2592,  // B1 medium shade
    0x2593,  // B2 dark shade
    0x2502,  // B3 box drawings light vertical
    0x2524,  // B4 box drawings light vertical and left
    0x00C1,  // B5 latin capital letter a with acute
    0x00C2,  // B6 latin capital letter a with circumflex
    0x011A,  // B7 latin capital letter e with caron
    0x015E,  // B8 latin capital letter s with cedilla
    0x2563,  // B9 box drawings double vertical and left
    0x2551,  // BA box drawings double vertical
    0x2557,  // BB box drawings double down and left
    0x255D,  // BC box drawings double up and left
    0x017B,  // BD latin capital letter z with dot above
    0x017C,  // BE latin small letter z with dot above
    0x2510,  // BF box drawings light down and left
    0x2514,  // C0 box drawings light up and right
    0x2534,  // C1 box drawings light up and horizontal
    0x252C,  // C2 box drawings light down and horizontal
    0x251C,  // C3 box drawings light vertical and right
    0x2500,  // C4 box drawings light horizontal
    0x253C,  // C5 box drawings light vertical and horizontal
    0x0102,  // C6 latin capital letter a with breve
    0x0103,  // C7 latin small letter a with breve
    0x255A,  // C8 box drawings double up and right
    0x2554,  // C9 box drawings double down and right
    0x2569,  // CA box drawings double up and horizontal
    0x2566,  // CB box drawings double down and horizontal
    0x2560,  // CC box drawings double vertical and right
    0x2550,  // CD box drawings double horizontal
    0x256C,  // CE box drawings double vertical and horizontal
    0x00A4,  // CF currency sign
    0x0111,  // D0 latin small letter d with stroke
    0x0110,  // D1 latin capital letter d with stroke
    0x010E,  // D2 latin capital letter d with caron
    0x00CB,  // D3 latin capital letter e with diaeresis
    0x010F,  // D4 latin small letter d with caron
    0x0147,  // D5 latin capital letter n with caron
    0x00CD,  // D6 latin capital letter i with acute
    0x00CE,  // D7 latin capital letter i with circumflex
    0x011B,  // D8 latin small letter e with caron
    0x2518,  // D9 box drawings light up and left
    0x250C,  // DA box drawings light down and right
    0x2588,  // DB full block
    0x2584,  // DC lower half block
    0x0162,  // DD latin capital letter t with cedilla
    0x016E,  // DE latin capital letter u with ring above
    0x2580,  // DF upper half block
    0x00D3,  // E0 latin capital letter o with acute
    0x00DF,  // E1 latin small letter sharp s
    0x00D4,  // E2 latin capital letter o with circumflex
    0x0143,  // E3 latin capital letter n with acute
    0x0144,  // E4 latin small letter n with acute
    0x0148,  // E5 latin small letter n with caron
    0x0160,  // E6 latin capital letter s with caron
    0x0161,  // E7 latin small letter s with caron
    0x0154,  // E8 latin capital letter r with acute
    0x00DA,  // E9 latin capital letter u with acute
    0x0155,  // EA latin small letter r with acute
    0x0170,  // EB latin capital letter u with double acute
    0x00FD,  // EC latin small letter y with acute
    0x00DD,  // ED latin capital letter y with acute
    0x0163,  // EE latin small letter t with cedilla
    0x00B4,  // EF acute accent
    0x00AD,  // F0 soft hyphen
    0x02DD,  // F1 double acute accent
    0x02DB,  // F2 ogonek
    0x02C7,  // F3 caron
    0x02D8,  // F4 breve
    0x00A7,  // F5 section sign
    0x00F7,  // F6 division sign
    0x00B8,  // F7 cedilla
    0x00B0,  // F8 degree sign
    0x00A8,  // F9 diaeresis
    0x02D9,  // FA dot above
    0x0171,  // FB latin small letter u with double acute
    0x0158,  // FC latin capital letter r with caron
    0x0159,  // FD latin small letter r with caron
    0x25A0,  // FE black square
    0x00A0,  // FF no-break space
};

namespace cp852_detail {

// The glyph table turned round, for a lookup per character rather than a
// search: the code points below U+10000 in pages of 256, with only the pages
// that hold a glyph stored. An entry 0 shows nothing (byte 0's blank is
// byte 0x20's first).
inline constexpr std::size_t kPageCount = [] {
  std::array<bool, 256> used{};
  for (std::size_t b = 1; b < 0x100; ++b) used[kCp852Glyphs[b] >> 8] = true;
  return static_cast<std::size_t>(std::count(used.begin(), used.end(), true));
}();

struct ReverseGlyphs {
  std::array<uint8_t, 256> pageOf{};  // by code point >> 8: the page's number + 1, or 0
  std::array<std::array<uint8_t, 256>, kPageCount> pages{};
};

inline constexpr ReverseGlyphs kReverseGlyphs = [] {
  ReverseGlyphs reverse;
  std::size_t pages = 0;
  const auto put = [&](std::size_t b) {
    const char32_t glyph = kCp852Glyphs[b];
    uint8_t& page = reverse.pageOf[glyph >> 8];
    if (page == 0) page = static_cast<uint8_t>(++pages);
    reverse.pages[page - 1][glyph & 0xFF] = static_cast<uint8_t>(b);
  };
  // A glyph that two bytes show (§) goes to the code page's letter rather
  // than the PC glyph below 32: the later put wins, so those come last, each
  // range from its top down.
  put(0x7F);
  for (std::size_t b = 0x1F; b >= 1; --b) put(b);
  for (std::size_t b = 0xFF; b >= 0x80; --b) put(b);
  return reverse;
}();

}  // namespace cp852_detail

// The byte that shows the glyph, or nothing when CP852 lacks it.
constexpr std::optional<uint8_t> Cp852FromUnicode(char32_t glyph) {
  if (glyph >= 0x20 && glyph < 0x7F) return static_cast<uint8_t>(glyph);
  if (glyph >= 0x10000) return std::nullopt;
  const uint8_t page = cp852_detail::kReverseGlyphs.pageOf[glyph >> 8];
  if (page == 0) return std::nullopt;
  const uint8_t byte = cp852_detail::kReverseGlyphs.pages[page - 1][glyph & 0xFF];
  if (byte == 0) return std::nullopt;
  return byte;
}

// Decodes one UTF-8 sequence starting at text[pos]; advances pos. Returns
// U+FFFD for a malformed sequence (and skips one byte).
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<uint8_t>(text[pos]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + static_cast<std::size_t>(extra) >= text.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<uint8_t>(text[pos + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// UTF-8 -> CP852 bytes; characters CP852 lacks are dropped.
std::string Cp852FromUtf8(std::string_view utf8);
// CP852 bytes -> UTF-8, every byte through the glyph table.
std::string Utf8FromCp852(std::string_view cp852);
// The same, appended to out: a line of many fields costs no temporary string.
void AppendUtf8FromCp852(std::string& out, std::string_view cp852);
// The UTF-8 bytes of one CP852 byte's glyph.
std::string_view Utf8OfCp852Byte(uint8_t byte);

// A glyph as UTF-8: its bytes (at most three, the glyphs being in the Basic
// Multilingual Plane; the fourth pads, so that a glyph is stored in one move)
// and how many of them count.
struct Utf8Glyph {
  std::array<char, 4> bytes;
  uint8_t length;
};
using Utf8GlyphTable = std::array<Utf8Glyph, 256>;

// The UTF-8 of cp, a code point of the Basic Multilingual Plane.
constexpr Utf8Glyph Utf8GlyphOf(char32_t cp) {
  if (cp < 0x80) return {{static_cast<char>(cp)}, 1};
  if (cp < 0x800) return {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))}, 2};
  return {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
           static_cast<char>(0x80 | (cp & 0x3F))},
          3};
}

// kCp852Glyphs encoded once, for the conversions that write every byte of
// many texts (the address query lists ten thousand cards per completion).
inline constexpr Utf8GlyphTable kCp852Utf8 = [] {
  Utf8GlyphTable table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = Utf8GlyphOf(kCp852Glyphs[b]);
  return table;
}();

// Whether table gives the printable ASCII bytes (0x20-0x7E) as themselves, as
// AppendUtf8Glyphs takes them without looking.
constexpr bool KeepsPrintableAscii(const Utf8GlyphTable& table) {
  for (std::size_t b = 0x20; b < 0x7F; ++b)
    if (table[b].length != 1 || static_cast<uint8_t>(table[b].bytes[0]) != b) return false;
  return true;
}
static_assert(KeepsPrintableAscii(kCp852Utf8));

// Appends cp852 as UTF-8 through table: kCp852Utf8, or a copy of it with
// glyphs of bytes outside printable ASCII replaced (KeepsPrintableAscii).
void AppendUtf8Glyphs(std::string& out, std::string_view cp852, const Utf8GlyphTable& table);
// The same, stored from out on, which has room for three bytes a byte and
// one more (the last glyph's pad); returns the end of the UTF-8.
char* PutUtf8Glyphs(char* out, std::string_view cp852, const Utf8GlyphTable& table);

// A UTF-8 string literal converted to CP852 at compile time. A character that
// CP852 lacks is a compile error.
template <std::size_t N>
struct Cp852Literal {
  std::array<char, N> bytes{};
  std::size_t length = 0;

  consteval Cp852Literal(const char (&utf8)[N]) {  // NOLINT: implicit on purpose
    const std::string_view text(utf8, N - 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
      const auto byte = Cp852FromUnicode(DecodeUtf8(text, pos));
      if (!byte) throw "character missing from code page 852";
      bytes[length++] = static_cast<char>(*byte);
    }
  }
  constexpr std::string_view view() const { return {bytes.data(), length}; }
};

namespace literals {
template <Cp852Literal L>
constexpr std::string_view operator""_cp() {
  return L.view();
}
}  // namespace literals

}  // namespace dorano
