// The base letters of the accented Latin letters U+00C0-U+017F (č gives c,
// æ gives ae), for texts that must go where the letter itself cannot: a code
// page that lacks it, or a comparison that ignores accents. The one table of
// them: the CP852 base letters of the typed jump and the search are derived
// from it.
#pragma once

#include <string>
#include <string_view>

namespace dorano {

namespace latin_base_letters_detail {

inline constexpr char32_t kFirst = 0x00C0;
// One byte per letter from U+00C0 on, 16 to a row: "." has no base letter,
// "*" is a ligature of two.
inline constexpr std::string_view kBases =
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

constexpr std::string_view Ligature(char32_t letter) {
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

}  // namespace latin_base_letters_detail

// The letter's base letters in its own case, or empty when it has none (×, þ)
// or lies outside the table.
constexpr std::string_view BaseLetters(char32_t letter) {
  using namespace latin_base_letters_detail;
  if (letter < kFirst || letter >= kFirst + kBases.size()) return {};
  const std::size_t index = letter - kFirst;
  if (kBases[index] == '.') return {};
  if (kBases[index] == '*') return Ligature(letter);
  return kBases.substr(index, 1);
}

// UTF-8 text upper-cased (ASCII) with every accented letter of the table
// replaced by its base letters and the spaces around it trimmed, so that
// "Poznámka" and " POZNAMKA" compare equal.
std::string FoldForComparison(std::string_view utf8);

}  // namespace dorano
