// The search for the first card whose surname starts with a typed prefix:
// named cases on a file with the collation's awkward places (accented first
// letters, CH, Ď after Ž), a comparison with a plain scan on random files of
// letters whose accented forms sort apart, and the records a search reads in
// a file of 10,000 cards.
#include "store/surname_prefix_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "store/czech_compare.h"
#include "store/store_rig.h"
#include "support/temp_dir.h"
#include "text/cp852.h"
#include "text/czech_text.h"

namespace dorano {
namespace {

using test::MakeCard;

void SortCards(std::vector<Card>& cards) {
  std::stable_sort(cards.begin(), cards.end(),
                   [](const Card& a, const Card& b) { return !CzechCompare(CardKey(b), CardKey(a)); });
}

// What the search must find, by reading every card in turn.
std::optional<int32_t> FirstMatchByScan(const std::vector<Card>& cards, std::string_view prefix) {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::string_view surname = cards[i].surname.view();
    if (surname.size() < prefix.size()) continue;
    bool matches = true;
    for (std::size_t j = 0; j < prefix.size() && matches; ++j)
      matches = CzechTypedMatches(static_cast<uint8_t>(prefix[j]), static_cast<uint8_t>(surname[j]));
    if (matches) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

class SurnamePrefixSearchTest : public testing::Test {
 protected:
  // Writes the cards sorted and opens them; returns them in file order.
  std::vector<Card> OpenSorted(std::vector<Card> cards) {
    SortCards(cards);
    dir.Write("karty.krt", test::FileBytes(cards));
    EXPECT_EQ(rig.file.Open(rig.fs, "karty.krt", OpenMode::ReadOnly), 0);
    return cards;
  }

  std::string FoundSurname(const std::vector<Card>& cards, std::string_view typedUtf8) {
    const PrefixSearchResult result = FindSurnamePrefix(rig.file, Cp852FromUtf8(typedUtf8));
    if (!result.index) return "(none)";
    return Utf8FromCp852(cards[static_cast<std::size_t>(*result.index)].surname.view());
  }

  test::TempDir dir;
  test::StoreRig rig;
};

TEST_F(SurnamePrefixSearchTest, FindsTheFirstSurnameByTheTypingRule) {
  std::vector<Card> cards;
  for (const char* surname : {"Adam",  "Ábel",     "Cibulka", "Chalupa",  "Čermák", "Dvořák", "Ďurka",     "Hájek",
                              "Horák", "Němec",    "Novák",   "Nováková", "Nový",   "Nowak",  "Ňuk",       "Říha",
                              "Rys",   "Šindelář", "Sýkora",  "Žák",      "Zeman",  "007",    "Ő-Alföldi", "ő-kis"})
    cards.push_back(MakeCard(surname, "Jan"));
  cards = OpenSorted(cards);
  const struct {
    const char* typed;
    const char* found;
  } cases[] = {
      {"no", "Novák"},    {"nov", "Novák"},  {"NOVÁKOVÁ", "Nováková"},
      {"nový", "Nový"},   {"nova", "Novák"},  // a finds á
      {"nová", "Novák"},                      // á finds á
      {"novy", "Nový"},                       // y finds ý
      {"nový", "Nový"},                       // ý finds ý
      {"nou", "(none)"},                      // the highlight stays
      {"ň", "Ňuk"},                           // an accented letter finds only itself
      {"n", "Němec"},                         // N before Ň
      {"nu", "Ňuk"},                          // n finds Ň, sorted after every N
      {"če", "Čermák"},                       // Č after every C
      {"ce", "Čermák"},                       // no C followed by E: the run of Č
      {"ch", "Chalupa"},                      // CH is C and H, before Cibulka
      {"c", "Chalupa"},   {"h", "Hájek"},    {"d", "Dvořák"},
      {"du", "Ďurka"},                   // Ď sorts after Ž
      {"ď", "Ďurka"},     {"r", "Rys"},  // Ř after every R
      {"s", "Sýkora"},    {"š", "Šindelář"}, {"z", "Zeman"},
      {"ž", "Žák"},       {"a", "Adam"},     {"á", "Ábel"},
      {"0", "007"},       {"00", "007"},     {"1", "(none)"},
      {"ő", "ő-kis"},                                              // Ő and ő weigh alike; a typed ő finds ő only
      {"o", "Ő-Alföldi"}, {"x", "(none)"},   {"adamx", "(none)"},  // longer than the surname
  };
  for (const auto& c : cases) {
    // The scan is the reference; the named result documents the case.
    const auto byScan = FirstMatchByScan(cards, Cp852FromUtf8(c.typed));
    const std::string expected =
        byScan ? Utf8FromCp852(cards[static_cast<std::size_t>(*byScan)].surname.view()) : "(none)";
    EXPECT_EQ(FoundSurname(cards, c.typed), expected) << c.typed;
    EXPECT_EQ(expected, c.found) << c.typed;
  }
}

TEST_F(SurnamePrefixSearchTest, AnEmptyFileHasNoMatch) {
  OpenSorted({});
  const PrefixSearchResult result = FindSurnamePrefix(rig.file, "a");
  EXPECT_EQ(result.index, std::nullopt);
  EXPECT_EQ(result.recordsRead, 0);
}

// Surnames of letters whose accented forms sort in runs apart from their
// plain ones, checked against the scan for every prefix of up to three typed
// letters, plain and accented.
TEST_F(SurnamePrefixSearchTest, AgreesWithAScanOnRandomFiles) {
  const std::string stored = Cp852FromUtf8("aáäcčdďeéěnňoóöőŐrřsšzž");
  const std::string typed = Cp852FromUtf8("acdenorszáčďéěňóöőřšžA");
  std::mt19937 random(17);
  for (int round = 0; round < 6; ++round) {
    std::vector<Card> cards;
    const int count = 1 + static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i) {
      std::string surname;
      const int length = 1 + static_cast<int>(random() % 4);
      for (int j = 0; j < length; ++j) surname.push_back(stored[random() % stored.size()]);
      Card card;
      card.surname.Assign(surname);
      card.firstName.Assign(std::string(1, stored[random() % stored.size()]));
      cards.push_back(card);
    }
    cards = OpenSorted(cards);
    std::vector<std::string> prefixes;
    for (const char a : typed) {
      prefixes.emplace_back(1, a);
      for (const char b : typed) {
        prefixes.push_back({a, b});
        prefixes.push_back({a, b, typed[random() % typed.size()]});
      }
    }
    for (const std::string& prefix : prefixes) {
      EXPECT_EQ(FindSurnamePrefix(rig.file, prefix).index, FirstMatchByScan(cards, prefix))
          << "round " << round << ", typed " << Utf8FromCp852(prefix);
    }
    rig.file.Close();
  }
}

// 10,000 cards of common Czech surnames with numbered first names. Every
// surname is typed letter by letter, with and without its accents, as a user
// types it, and each letter's jump is found where a scan finds it. A binary
// search over 10,000 needs 14 reads; a letter whose first match lies in the
// run of the plain letters takes one, and one that must pass a run of other
// forms ("st" passes Svoboda and Šimek on its way to Štěpánek) takes a second,
// narrowed by the records read before, so no letter needs two whole searches.
// The counts are printed, with that of each prefix searched on its own.
TEST_F(SurnamePrefixSearchTest, AJumpReadsFewRecordsAtTenThousandCards) {
  const char* const surnames[] = {
      "Novák",   "Nováková", "Novotný", "Nový",     "Svoboda",  "Dvořák",   "Černý",  "Čermák",   "Procházka",
      "Kučera",  "Veselý",   "Horák",   "Němec",    "Marek",    "Pospíšil", "Hájek",  "Jelínek",  "Král",
      "Růžička", "Beneš",    "Fiala",   "Sedláček", "Doležal",  "Zeman",    "Kolář",  "Navrátil", "Čermáková",
      "Urban",   "Vaněk",    "Blažek",  "Kříž",     "Kovář",    "Bartoš",   "Vlček",  "Polák",    "Musil",
      "Šimek",   "Konečný",  "Malý",    "Holub",    "Štěpánek", "Kadlec",   "Dostál", "Chalupa",  "Cibulka",
      "Ďurica",  "Žák",      "Šťastný", "Řezníček", "Ondráček", "Ábelová",  "Adámek", "Íčková",   "Úlehla"};
  constexpr int kCards = 10'000;
  std::vector<Card> cards;
  for (int i = 0; i < kCards; ++i) {
    const std::string surname = surnames[static_cast<std::size_t>(i) % std::size(surnames)];
    cards.push_back(MakeCard(surname, "Jméno " + std::to_string(i)));
  }
  cards = OpenSorted(cards);
  ASSERT_EQ(rig.file.Count(), kCards);

  int mostPerLetter = 0;
  int mostDiskReads = 0;
  int mostAlone = 0;
  std::string worstLetter, worstAlone;
  for (const char* surname : surnames) {
    const std::string full = Cp852FromUtf8(surname);
    std::string plain;
    for (const char c : full) plain.push_back(static_cast<char>(CzechBaseLetter(static_cast<uint8_t>(c))));
    for (const std::string& typed : {full, plain}) {
      SurnamePrefixFinder finder(rig.file);
      for (std::size_t length = 1; length <= typed.size(); ++length) {
        const std::string prefix = typed.substr(0, length);
        const int readsBefore = rig.fs.calls(test::FileCall::Read);
        const PrefixSearchResult result = finder.Find(prefix);
        const int diskReads = rig.fs.calls(test::FileCall::Read) - readsBefore;
        ASSERT_EQ(result.index, FirstMatchByScan(cards, prefix)) << Utf8FromCp852(prefix);
        EXPECT_LE(diskReads, result.recordsRead) << Utf8FromCp852(prefix);
        if (result.recordsRead > mostPerLetter) worstLetter = Utf8FromCp852(prefix);
        mostPerLetter = std::max(mostPerLetter, result.recordsRead);
        mostDiskReads = std::max(mostDiskReads, diskReads);
        const int alone = FindSurnamePrefix(rig.file, prefix).recordsRead;
        if (alone > mostAlone) worstAlone = Utf8FromCp852(prefix);
        mostAlone = std::max(mostAlone, alone);
      }
    }
  }
  std::cout << "jump at " << kCards << " cards, typed letter by letter: at most " << mostPerLetter
            << " records read (\"" << worstLetter << "\"), at most " << mostDiskReads
            << " disk reads; a prefix searched alone: at most " << mostAlone << " (\"" << worstAlone << "\")\n";
  EXPECT_LE(mostPerLetter, 2 * 14) << worstLetter;
  // "novák" and the like, whose first match lies in the first run.
  SurnamePrefixFinder finder(rig.file);
  int novak = 0;
  for (const std::string prefix : {"n", "no", "nov", "nová", "novák"})
    novak = std::max(novak, finder.Find(Cp852FromUtf8(prefix)).recordsRead);
  EXPECT_LE(novak, 15);
}

}  // namespace
}  // namespace dorano
