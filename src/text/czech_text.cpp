#include "text/czech_text.h"

#include <array>

#include "text/cp852.h"

namespace dorano {
namespace {

constexpr std::array<uint8_t, 256> MakeUpperTable() {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = static_cast<uint8_t>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[static_cast<std::size_t>(b)] = static_cast<uint8_t>(b - 32);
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

constexpr std::array<uint8_t, 256> MakeBaseLetterTable() {
  std::array<uint8_t, 256> table = MakeUpperTable();
  // Every Latin letter with a diacritic that code page 852 holds -> its plain
  // capital.
  constexpr std::pair<uint8_t, char> kLetters[] = {
      {0x80, 'C'},  // Ç
      {0x81, 'U'},  // ü
      {0x82, 'E'},  // é
      {0x83, 'A'},  // â
      {0x84, 'A'},  // ä
      {0x85, 'U'},  // ů
      {0x86, 'C'},  // ć
      {0x87, 'C'},  // ç
      {0x88, 'L'},  // ł
      {0x89, 'E'},  // ë
      {0x8A, 'O'},  // Ő
      {0x8B, 'O'},  // ő
      {0x8C, 'I'},  // î
      {0x8D, 'Z'},  // Ź
      {0x8E, 'A'},  // Ä
      {0x8F, 'C'},  // Ć
      {0x90, 'E'},  // É
      {0x91, 'L'},  // Ĺ
      {0x92, 'L'},  // ĺ
      {0x93, 'O'},  // ô
      {0x94, 'O'},  // ö
      {0x95, 'L'},  // Ľ
      {0x96, 'L'},  // ľ
      {0x97, 'S'},  // Ś
      {0x98, 'S'},  // ś
      {0x99, 'O'},  // Ö
      {0x9A, 'U'},  // Ü
      {0x9B, 'T'},  // Ť
      {0x9C, 'T'},  // ť
      {0x9D, 'L'},  // Ł
      {0x9F, 'C'},  // č
      {0xA0, 'A'},  // á
      {0xA1, 'I'},  // í
      {0xA2, 'O'},  // ó
      {0xA3, 'U'},  // ú
      {0xA4, 'A'},  // Ą
      {0xA5, 'A'},  // ą
      {0xA6, 'Z'},  // Ž
      {0xA7, 'Z'},  // ž
      {0xA8, 'E'},  // Ę
      {0xA9, 'E'},  // ę
      {0xAB, 'Z'},  // ź
      {0xAC, 'C'},  // Č
      {0xAD, 'S'},  // ş
      {0xB5, 'A'},  // Á
      {0xB6, 'A'},  // Â
      {0xB7, 'E'},  // Ě
      {0xB8, 'S'},  // Ş
      {0xBD, 'Z'},  // Ż
      {0xBE, 'Z'},  // ż
      {0xC6, 'A'},  // Ă
      {0xC7, 'A'},  // ă
      {0xD0, 'D'},  // đ
      {0xD1, 'D'},  // Đ
      {0xD2, 'D'},  // Ď
      {0xD3, 'E'},  // Ë
      {0xD4, 'D'},  // ď
      {0xD5, 'N'},  // Ň
      {0xD6, 'I'},  // Í
      {0xD7, 'I'},  // Î
      {0xD8, 'E'},  // ě
      {0xDD, 'T'},  // Ţ
      {0xDE, 'U'},  // Ů
      {0xE0, 'O'},  // Ó
      {0xE2, 'O'},  // Ô
      {0xE3, 'N'},  // Ń
      {0xE4, 'N'},  // ń
      {0xE5, 'N'},  // ň
      {0xE6, 'S'},  // Š
      {0xE7, 'S'},  // š
      {0xE8, 'R'},  // Ŕ
      {0xE9, 'U'},  // Ú
      {0xEA, 'R'},  // ŕ
      {0xEB, 'U'},  // Ű
      {0xEC, 'Y'},  // ý
      {0xED, 'Y'},  // Ý
      {0xEE, 'T'},  // ţ
      {0xFB, 'U'},  // ű
      {0xFC, 'R'},  // Ř
      {0xFD, 'R'},  // ř
  };
  for (const auto& [letter, base] : kLetters) table[letter] = static_cast<uint8_t>(base);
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
