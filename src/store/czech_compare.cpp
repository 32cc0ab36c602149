#include "store/czech_compare.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/czech_text.h"

namespace dorano {
namespace {

// Weights are ten times the letters' places, so that an accented letter fits
// between its base letter (code times ten) and the next one.
using Weight = int16_t;

constexpr std::size_t kLongestText = 255;
constexpr Weight kSpaceWeight = 32 * 10;

struct LetterWeight {
  uint8_t upper, lower;
  Weight weight;
};

constexpr LetterWeight kLetterWeights[] = {
    {0xB5, 0xA0, 655},  // Á á
    {0x8E, 0x84, 659},  // Ä ä
    {0xAC, 0x9F, 675},  // Č č
    {0x90, 0x82, 693},  // É é
    {0xB7, 0xD8, 696},  // Ě ě
    {0xD3, 0x89, 699},  // Ë ë
    {0xD6, 0xA1, 735},  // Í í
    {0xD5, 0xE5, 785},  // Ň ň
    {0xE0, 0xA2, 795},  // Ó ó
    {0x8A, 0x8B, 796},  // Ő ő
    {0x99, 0x94, 797},  // Ö ö
    {0xFC, 0xFD, 825},  // Ř ř
    {0xE6, 0xE7, 835},  // Š š
    {0x9B, 0x9C, 845},  // Ť ť
    {0xE9, 0xA3, 853},  // Ú ú
    {0xDE, 0x85, 856},  // Ů ů
    {0x9A, 0x81, 858},  // Ü ü
    {0xEB, 0xFB, 859},  // Ű ű
    {0xED, 0xEC, 895},  // Ý ý
    {0xA6, 0xA7, 905},  // Ž ž
};

// The weight of every byte: that of its upper-case form, which is its code
// times ten or the table's weight for a listed letter (CzechUpCase leaves ő
// and ű as they are, so their own codes are listed too).
std::array<Weight, 256> MakeWeights() {
  std::array<Weight, 256> upperWeights{};
  for (int code = 0; code < 256; ++code) upperWeights[static_cast<std::size_t>(code)] = static_cast<Weight>(code * 10);
  for (const LetterWeight& letter : kLetterWeights) {
    upperWeights[letter.upper] = letter.weight;
    upperWeights[letter.lower] = letter.weight;
  }
  std::array<Weight, 256> weights{};
  for (int code = 0; code < 256; ++code) {
    weights[static_cast<std::size_t>(code)] = upperWeights[CzechUpCase(static_cast<uint8_t>(code))];
  }
  return weights;
}

const std::array<Weight, 256> kWeights = MakeWeights();

// 256 bytes have at most 256 distinct weights, so every place fits a byte.
// The weights lie below ten times 256: each weight taken is marked in a table
// of them, and a byte's place is the count of marks below its weight. Every
// start of the program works this out, which sorting the weights made ten
// times dearer.
std::array<uint8_t, 256> MakeRanks() {
  std::array<uint8_t, std::size_t{256} * 10> placeOf{};  // first the marks, then the places
  for (const Weight weight : kWeights) placeOf[static_cast<std::size_t>(weight)] = 1;
  unsigned below = 0;
  for (uint8_t& place : placeOf) {
    const unsigned taken = place;
    place = static_cast<uint8_t>(below);
    below += taken;
  }
  std::array<uint8_t, 256> ranks{};
  for (std::size_t code = 0; code < 256; ++code) ranks[code] = placeOf[static_cast<std::size_t>(kWeights[code])];
  return ranks;
}

const std::array<uint8_t, 256> kRanks = MakeRanks();

Weight WeightAt(std::string_view text, std::size_t position) {
  if (position >= text.size()) return kSpaceWeight;
  return kWeights[static_cast<uint8_t>(text[position])];
}

}  // namespace

int16_t CzechCollationWeight(uint8_t ch) { return kWeights[ch]; }

const std::array<uint8_t, 256>& CzechCollationRanks() { return kRanks; }

bool CzechCompare(std::string_view a, std::string_view b) {
  // Past its end each text weighs as spaces: the three spaces appended to it,
  // and beyond them the weight chosen for positions the shorter text lacks.
  const std::size_t positions = std::min(std::max(a.size(), b.size()), kLongestText);
  for (std::size_t i = 0; i < positions; ++i) {
    const Weight wa = WeightAt(a, i);
    const Weight wb = WeightAt(b, i);
    if (wa != wb) return wa < wb;
  }
  return true;
}

}  // namespace dorano
