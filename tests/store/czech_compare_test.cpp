/*
 * Checks the collation of CP852 texts at two levels: whole texts through CzechCompare, then single
 * bytes through the rank table. CzechCompare answers whether its first text sorts no later than
 * its second, so one call cannot tell "before" from "equal". ExpectOrder therefore asks in both
 * directions, and the two text tests go through it, one with chosen edge cases and one with an
 * alphabet. The last test ties CzechCollationRanks to CzechCollationWeight for every pair of byte
 * values.
 */
#include "store/czech_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/cp852.h"

namespace dorano {
namespace {

// There is no value for "after": a pair has to be written with the earlier text first.
enum class Order { Before, Equal };

struct Pair {
  std::string a, b;  // CP852
  Order order;
  const char* why;
};

// Equal texts give true both ways, while a text that sorts before gives true and then false: "AB"
// against "AB!" is true, "AB!" against "AB" is false.
void ExpectOrder(const std::string& a, const std::string& b, Order order) {
  // The texts are CP852, so they are turned into UTF-8 to be readable in a failure message.
  const std::string shownA = Utf8FromCp852(a);
  const std::string shownB = Utf8FromCp852(b);
  SCOPED_TRACE("\"" + shownA + "\" against \"" + shownB + "\"");
  EXPECT_TRUE(CzechCompare(a, b));
  EXPECT_EQ(CzechCompare(b, a), order == Order::Equal);
}

std::string Cp(const char* utf8) { return Cp852FromUtf8(utf8); }

TEST(CzechCompare, PairsInBothDirections) {
  // Fills the whole compared length, so the B and C appended below stand at position 256 and must
  // not matter.
  const std::string longA(255, 'A');
  const Pair pairs[] = {
      {Cp("NOVAK "), Cp("NOVÁK "), Order::Before, "A 65 before Á 65.5"},
      {Cp("novák"), Cp("NOVÁK"), Order::Equal, "upper-cased first"},
      {Cp("NOVÁK"), Cp("NOVÁK"), Order::Equal, "equal texts"},
      {Cp("NOVÁK "), Cp("NOVÁK JAN"), Order::Before, "an appended space against J"},
      {Cp("NOVÁK"), Cp("NOVÁK   "), Order::Equal, "own spaces weigh as the appended ones"},
      {"AB", "AB!", Order::Before, "the appended space before !"},
      {"AB\x01", "AB", Order::Before, "a control byte weighs less than the appended space"},
      {Cp("CHALUPA"), Cp("CIBULKA"), Order::Before, "CH is C then H"},
      {Cp("CZECH"), Cp("ČAPEK"), Order::Before, "Z after C does not outweigh Č"},
      {Cp("ČAPEK"), Cp("DANĚK"), Order::Before, "Č before D"},
      {Cp("ŽÁK"), Cp("ĎURKA"), Order::Before, "Ď weighs its code 210"},
      {Cp("ďurka"), Cp("ĎURKA"), Order::Equal, "ď upper-cases to Ď"},
      {Cp("ő"), Cp("Ő"), Order::Equal, "ő keeps its code but weighs as Ő"},
      {Cp("ű"), Cp("Ű"), Order::Equal, "ű keeps its code but weighs as Ű"},
      {Cp("ł"), Cp("Ł"), Order::Before, "outside the upper-case table: 136 against 157"},
      {Cp("Ž"), Cp("ł"), Order::Before, "any code above Z outweighs the table"},
      {Cp("NOVÁK "), Cp("NOVÁK A"), Order::Before, "an empty first name leaves the key's space"},
      {"", Cp("A"), Order::Before, "an empty text"},
      {"", Cp(" "), Order::Equal, "an empty text is all spaces"},
      {"\x1F", "", Order::Before, "below the space"},
      {Cp(" 9"), Cp("0"), Order::Before, "space before digits"},
      {Cp("9"), Cp("A"), Order::Before, "digits before letters"},
      {longA + "B", longA + "C", Order::Equal, "nothing past 255 characters counts"},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.why);
    ExpectOrder(pair.a, pair.b, pair.order);
  }
}

TEST(CzechCompare, EveryLetterSortsJustAfterItsBaseLetter) {
  // Upper and lower case of each letter, in collation order: the accented
  // letters after their base letters, and Ĺ, Ľ, Ď, Ŕ (weighed by their codes)
  // after Ž.
  const char* const kAlphabet[][2] = {
      {"A", "a"}, {"Á", "á"}, {"Ä", "ä"}, {"B", "b"}, {"C", "c"}, {"Č", "č"}, {"D", "d"}, {"E", "e"}, {"É", "é"},
      {"Ě", "ě"}, {"Ë", "ë"}, {"F", "f"}, {"G", "g"}, {"H", "h"}, {"I", "i"}, {"Í", "í"}, {"J", "j"}, {"K", "k"},
      {"L", "l"}, {"M", "m"}, {"N", "n"}, {"Ň", "ň"}, {"O", "o"}, {"Ó", "ó"}, {"Ő", "ő"}, {"Ö", "ö"}, {"P", "p"},
      {"Q", "q"}, {"R", "r"}, {"Ř", "ř"}, {"S", "s"}, {"Š", "š"}, {"T", "t"}, {"Ť", "ť"}, {"U", "u"}, {"Ú", "ú"},
      {"Ů", "ů"}, {"Ü", "ü"}, {"Ű", "ű"}, {"V", "v"}, {"W", "w"}, {"X", "x"}, {"Y", "y"}, {"Ý", "ý"}, {"Z", "z"},
      {"Ž", "ž"}, {"Ĺ", "ĺ"}, {"Ľ", "ľ"}, {"Ď", "ď"}, {"Ŕ", "ŕ"},
  };
  const std::size_t letters = std::size(kAlphabet);
  for (std::size_t i = 0; i < letters; ++i) {
    ExpectOrder(Cp(kAlphabet[i][0]), Cp(kAlphabet[i][1]), Order::Equal);
    // Each letter meets every later one, not just its neighbour: 50 letters make 1225 pairs, and
    // the two cases of each side make 4900 comparisons. Earlier letters need no second visit, as
    // ExpectOrder also checks the reverse.
    for (std::size_t j = i + 1; j < letters; ++j) {
      for (int ci = 0; ci < 2; ++ci) {
        const std::string earlier = Cp(kAlphabet[i][ci]);
        for (int cj = 0; cj < 2; ++cj) {
          const std::string later = Cp(kAlphabet[j][cj]);
          // Behind a shared start, so that the letter decides at a later position.
          ExpectOrder(Cp("NOV") + earlier, Cp("nov") + later, Order::Before);
        }
      }
    }
  }
}

// The ranks stand for the weights in the keys that sorting compares: for
// every two bytes, in the same order and equal exactly where they are.
TEST(CzechCompare, RanksOrderBytesAsTheirWeightsDo) {
  const std::array<uint8_t, 256>& ranks = CzechCollationRanks();
  // The counters are int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const int16_t weightA = CzechCollationWeight(static_cast<uint8_t>(a));
      const int16_t weightB = CzechCollationWeight(static_cast<uint8_t>(b));
      ASSERT_EQ(ranks[a] < ranks[b], weightA < weightB) << a << " " << b;
      ASSERT_EQ(ranks[a] == ranks[b], weightA == weightB) << a << " " << b;
    }
  }
  // No rank is skipped: the highest is the count of distinct weights less one.
  std::vector<int16_t> weights;
  weights.reserve(256);
  for (int code = 0; code < 256; ++code) weights.push_back(CzechCollationWeight(static_cast<uint8_t>(code)));
  // std::unique drops only neighbouring repeats, so equal weights must first be brought together.
  std::ranges::sort(weights);
  // The distance to the new end is the number of distinct weights; the vector itself keeps its 256
  // elements. Weights 5, 5, 7 would give 2, and so a highest rank of 1.
  const auto distinct = std::unique(weights.begin(), weights.end()) - weights.begin();
  // The loops above prove as many distinct ranks as weights; with this maximum they must fill
  // every value from 0 up.
  EXPECT_EQ(*std::ranges::max_element(ranks), distinct - 1);
}

}  // namespace
}  // namespace dorano
