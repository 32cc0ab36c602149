#include "text/latin_base_letters.h"

#include <cctype>

#include "text/cp852.h"

namespace dorano {
namespace {

constexpr char32_t kFirst = 0x00C0;
// One byte per letter from U+00C0 on, 16 to a row: "." has no base letter,
// "*" is a ligature of two.
constexpr std::string_view kBases =
    "AAAAAA*CEEEEIIII"   // U+00C0
    "DNOOOOO.OUUUUY.."   // U+00D0 (× Þ ß)
    "aaaaaa*ceeeeiiii"   // U+00E0
    "dnooooo.ouuuuy.y"   // U+00F0 (÷ þ)
    "AaAaAaCcCcCcCcDd"   // U+0100
    "DdEeEeEeEeEeGgGg"   // U+0110
    "GgGgHhHhIiIiIiIi"   // U+0120
    "Ii**JjKkkLlLlLlL"   // U+0130
    "lLlNnNnNnnNnOoOo"   // U+0140
    "Oo**RrRrRrSsSsSs"   // U+0150
    "SsTtTtTtUuUuUuUu"   // U+0160
    "UuUuWwYyYZzZzZzs";  // U+0170

std::string_view Ligature(char32_t letter) {
  switch (letter) {
    case 0x00C6: return "AE";
    case 0x00E6: return "ae";
    case 0x0132: return "IJ";
    case 0x0133: return "ij";
    case 0x0152: return "OE";
    case 0x0153: return "oe";
    default: return "";
  }
}

}  // namespace

std::string_view BaseLetters(char32_t letter) {
  if (letter < kFirst || letter >= kFirst + kBases.size()) return {};
  const std::size_t index = letter - kFirst;
  if (kBases[index] == '.') return {};
  if (kBases[index] == '*') return Ligature(letter);
  return kBases.substr(index, 1);
}

std::string FoldForComparison(std::string_view utf8) {
  std::string folded;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t letter = DecodeUtf8(utf8, pos);
    const std::string_view base = BaseLetters(letter);
    folded.append(base.empty() ? utf8.substr(start, pos - start) : base);
  }
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const std::size_t begin = folded.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return folded.substr(begin, folded.find_last_not_of(' ') - begin + 1);
}

}  // namespace dorano
