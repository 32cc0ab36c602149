#include "text/czech_text.h"

#include <array>

#include "text/ascii_case.h"
#include "text/cp852.h"
#include "text/latin_base_letters.h"

namespace dorano {
namespace {

constexpr std::array<uint8_t, 256> MakeUpperTable() {
  std::array<uint8_t, 256> table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<uint8_t>(UpperAscii(static_cast<char>(b)));
  // Lower-case CP852 letter -> its capital.
  constexpr std::pair<uint8_t, uint8_t> kLetters[] = {
      {0x81, 0x9A},  // ü Ü
      {0x82, 0x90},  // é É
      {0x84, 0x8E},  // ä Ä
      {0x85, 0xDE},  // ů Ů
      {0x89, 0xD3},  // ë Ë
      {0x92, 0x91},  // ĺ Ĺ
      {0x94, 0x99},  // ö Ö
      {0x96, 0x95},  // ľ Ľ
      {0x9C, 0x9B},  // ť Ť
      {0x9F, 0xAC},  // č Č
      {0xA0, 0xB5},  // á Á
      {0xA1, 0xD6},  // í Í
      {0xA2, 0xE0},  // ó Ó
      {0xA3, 0xE9},  // ú Ú
      {0xA7, 0xA6},  // ž Ž
      {0xD4, 0xD2},  // ď Ď
      {0xD8, 0xB7},  // ě Ě
      {0xE5, 0xD5},  // ň Ň
      {0xE7, 0xE6},  // š Š
      {0xEA, 0xE8},  // ŕ Ŕ
      {0xEC, 0xED},  // ý Ý
      {0xFD, 0xFC},  // ř Ř
  };
  for (const auto& [lower, upper] : kLetters) table[lower] = upper;
  return table;
}

constexpr std::array<uint8_t, 256> kUpperTable = MakeUpperTable();

// Every byte whose glyph is a Latin letter with a diacritic -> its plain
// capital, as the Unicode table gives it; the rest as CzechUpCase has them.
constexpr std::array<uint8_t, 256> MakeBaseLetterTable() {
  std::array<uint8_t, 256> table = MakeUpperTable();
  for (std::size_t b = 0; b < table.size(); ++b) {
    const std::string_view base = BaseLetters(kCp852Glyphs[b]);
    if (base.size() == 1) table[b] = static_cast<uint8_t>(UpperAscii(base[0]));
  }
  return table;
}

constexpr std::array<uint8_t, 256> kBaseLetterTable = MakeBaseLetterTable();

constexpr bool IsPlainLetter(uint8_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

}  // namespace

uint8_t CzechUpCase(uint8_t ch) { return kUpperTable[ch]; }

std::string CzechUpperString(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(kUpperTable[static_cast<uint8_t>(c)]);
  return upper;
}

uint8_t CzechBaseLetter(uint8_t ch) { return kBaseLetterTable[ch]; }

bool CzechTypedMatches(uint8_t typed, uint8_t stored) {
  if (IsPlainLetter(typed)) return kBaseLetterTable[stored] == kUpperTable[typed];
  return kUpperTable[stored] == kUpperTable[typed];
}

}  // namespace dorano
