#include "toolkit/czech_text.h"

#include <array>

#include "platform/cp852.h"
#include "platform/program_path.h"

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

}  // namespace

uint8_t CzechUpCase(uint8_t ch) { return kUpperTable[ch]; }

std::string CzechUpperString(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(kUpperTable[static_cast<uint8_t>(c)]);
  return upper;
}

std::string ProgramDirectoryOf(std::string_view programPath) {
  const auto slash = programPath.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(programPath.substr(0, slash + 1));
}

std::string ProgramDirectory() { return ProgramDirectoryOf(Cp852FromUtf8(ProgramFilePath())); }

}  // namespace dorano
