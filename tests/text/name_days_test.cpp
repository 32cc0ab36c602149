/*
 * Checks the table of name-day texts and the splitting of those texts into single names. Lookups
 * give CP852 text, which the helpers turn into UTF-8 for comparison. Chosen dates pin single
 * entries, while two walks over the whole year check lengths, counts and the shape of names, so
 * adding or dropping an entry upsets the totals.
 */
#include "text/name_days.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "text/cp852.h"
#include "text/czech_text.h"

namespace dorano {
namespace {

std::string NameDay(int day, int month) {
  return Utf8FromCp852(NameDayFor(static_cast<uint16_t>(day), static_cast<uint16_t>(month)));
}

TEST(NameDaysTest, KnownDates) {
  struct Case {
    int day, month;
    const char* text;
  } cases[] = {
      {1, 1, "Nový rok"},        {2, 1, "Karina"},  // the day comes first ...
      {1, 2, "Hynek"},                              // ... and the month second
      {28, 2, "Lumír"},          {5, 3, "Kazimír"},
      {8, 5, "Státní svátek"},   {5, 7, "Státní svátek"},
      {6, 7, "Státní svátek"},   {28, 9, "Václav, Státní svátek"},
      {28, 10, "Státní svátek"}, {17, 11, "Mahulena, Státní svátek"},
      {24, 12, "Adam a Eva"},    {26, 12, "2. sv. vánoční / Štěpán"},
      {31, 12, "Silvestr"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameDay(c.day, c.month), c.text) << c.day << ". " << c.month << ".";
}

TEST(NameDaysTest, NoTextForDatesWithoutAnEntry) {
  struct Case {
    // Besides days past a month's end, the cases hold zeros and 65535, the largest uint16_t, which
    // the helper's cast passes on unchanged. 29 February has no entry either.
    int day, month;
  } cases[] = {{29, 2}, {30, 2}, {31, 4}, {31, 11}, {32, 1}, {0, 1}, {1, 0}, {1, 13}, {65535, 12}, {1, 65535}};
  for (const Case& c : cases) EXPECT_EQ(NameDay(c.day, c.month), "") << c.day << ". " << c.month << ".";
}

TEST(NameDaysTest, WholeTable) {
  constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int entries = 0;
  std::set<std::string> distinct;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) {
      const std::string_view text = NameDayFor(static_cast<uint16_t>(day), static_cast<uint16_t>(month));
      const bool inMonth = day <= kMonthLengths[month - 1];
      // Compared both ways: a day in the month must have a text and a day past its end must not,
      // so 30 April has one and 31 April none.
      EXPECT_EQ(!text.empty(), inMonth) << day << ". " << month << ".";
      if (text.empty()) continue;
      ++entries;
      distinct.insert(std::string(text));
      EXPECT_GE(text.size(), 3u) << day << ". " << month << ".";
      // Sizes are in CP852 bytes, one a character, so "Mahulena, Státní svátek" just reaches 23.
      EXPECT_LE(text.size(), 23u) << day << ". " << month << ".";
    }
  }
  EXPECT_EQ(entries, 365);
  // Four dates share the text "Státní svátek" (8 May, 5 and 6 July, 28 October), which leaves 365
  // - 3, so no other text may repeat.
  EXPECT_EQ(distinct.size(), 362u);
}

std::vector<std::string> Names(const char* text) {
  const std::string cp852 = Cp852FromUtf8(text);
  std::vector<std::string> names;
  for (const std::string_view name : NamesInNameDay(cp852)) names.push_back(Utf8FromCp852(name));
  return names;
}

TEST(NameDaysTest, NamesInTheTexts) {
  using Names_ = std::vector<std::string>;
  const struct {
    const char* text;
    Names_ names;
  } cases[] = {
      {"Kazimír", {"Kazimír"}},
      {"Petr a Pavel", {"Petr", "Pavel"}},
      {"Václav, Státní svátek", {"Václav"}},
      {"2. sv. vánoční / Štěpán", {"Štěpán"}},
      {"Státní svátek", {}},
      {"Nový rok", {}},
      {"Tři králové", {}},
      {"", {}},
      {"Adam a Eva", {"Adam", "Eva"}},
      {"Radana a Radan", {"Radana", "Radan"}},  // the letter a inside a name parts nothing
      {"Anna, Hana", {"Anna", "Hana"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(c.text), c.names) << c.text;
}

TEST(NameDaysTest, EveryNameOfTheTableIsOneCapitalisedWord) {
  int names = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) {
      for (const std::string_view name :
           NamesInNameDay(NameDayFor(static_cast<uint16_t>(day), static_cast<uint16_t>(month)))) {
        ++names;
        EXPECT_GE(name.size(), 2u) << day << ". " << month << ".";
        // A blank would betray a holiday text let through whole, or two names left unparted.
        EXPECT_EQ(name.find_first_of(" ,/."), std::string_view::npos) << Utf8FromCp852(name);
        // Upper-casing must leave the first byte as it is, which it would not do for a lower-case
        // letter such as k.
        EXPECT_EQ(CzechUpCase(static_cast<uint8_t>(name[0])), static_cast<uint8_t>(name[0])) << Utf8FromCp852(name);
      }
    }
  }
  // 365 texts, 9 of them holidays or feasts alone, 13 with two names.
  EXPECT_EQ(names, 365 - 9 + 13);
}

}  // namespace
}  // namespace dorano
