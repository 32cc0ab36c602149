/*
 * Checks the name-day lookup against chosen dates, dates without an entry and the table as a
 * whole. Texts are compared in UTF-8 after conversion, while the length limits count CP852 bytes.
 */
#include "backdrop/name_days.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/cp852.h"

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

// The cases include zeros and 65535, the largest uint16_t, which the casts in NameDay pass on
// unchanged.
TEST(NameDaysTest, NoTextForDatesWithoutAnEntry) {
  struct Case {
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
      EXPECT_EQ(!text.empty(), inMonth) << day << ". " << month << ".";
      if (text.empty()) continue;
      ++entries;
      distinct.insert(std::string(text));
      EXPECT_GE(text.size(), 3u) << day << ". " << month << ".";
      // 26 December reaches this limit: 14 characters, " / " and 6 more make 23.
      EXPECT_LE(text.size(), 23u) << day << ". " << month << ".";
    }
  }
  EXPECT_EQ(entries, 365);
  // 8 May, 5 and 6 July and 28 October share the text "Státní svátek", so 365 entries leave 365 -
  // 3 = 362 distinct texts.
  EXPECT_EQ(distinct.size(), 362u);
}

}  // namespace
}  // namespace dorano
