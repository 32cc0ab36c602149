#include "exchange/reminders/birthdays.h"

#include <gtest/gtest.h>

#include <vector>

#include "exchange/reminders/day_words.h"
#include "text/cp852.h"

namespace dorano {
namespace {

TEST(DayWordsTest, CzechCounts) {
  const struct {
    int count;
    const char* days;
    const char* age;
  } cases[] = {
      {0, "dnes", "0 let"},        {1, "zítra", "1 rok"},       {2, "za 2 dny", "2 roky"},
      {3, "za 3 dny", "3 roky"},   {4, "za 4 dny", "4 roky"},   {5, "za 5 dní", "5 let"},
      {11, "za 11 dní", "11 let"}, {21, "za 21 dní", "21 let"}, {22, "za 22 dní", "22 let"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RelativeDayText(c.count), c.days) << c.count;
    EXPECT_EQ(AgeText(c.count), c.age) << c.count;
  }
}

Card NamedCard(const char* surname, const char* firstName) {
  Card card;
  card.surname.Assign(Cp852FromUtf8(surname));
  card.firstName.Assign(Cp852FromUtf8(firstName));
  return card;
}

struct Expected {
  std::size_t card;
  int day, month, daysFromToday;
  std::optional<int> age;
};

void ExpectWindow(const std::vector<CardBirthday>& birthdays, CalendarDate today, int days,
                  const std::vector<Expected>& expected) {
  const auto upcoming = BirthdaysWithin(birthdays, today, days);
  ASSERT_EQ(upcoming.size(), expected.size()) << today.day << ". " << today.month << ". " << today.year;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "today " << today.day << ". " << today.month << ". " << today.year << ", row "
                                    << i);
    EXPECT_EQ(upcoming[i].card, expected[i].card);
    EXPECT_EQ(upcoming[i].day, expected[i].day);
    EXPECT_EQ(upcoming[i].month, expected[i].month);
    EXPECT_EQ(upcoming[i].daysFromToday, expected[i].daysFromToday);
    EXPECT_EQ(upcoming[i].age, expected[i].age);
  }
}

TEST(BirthdaysTest, AcrossAMonthEnd) {
  const std::vector<CardBirthday> birthdays = {
      {0, {2, 5, 1990}}, {1, {30, 4, 1984}}, {2, {28, 4, {}}}, {3, {1, 5, 2000}}, {4, {3, 5, 1950}}, {5, {30, 4, 1999}},
  };
  // Today is 30 April 2025; four days reach 3 May. Yesterday's birthday comes next year.
  ExpectWindow(birthdays, {2025, 4, 30, 3}, 4,
               {{1, 30, 4, 0, 41}, {5, 30, 4, 0, 26}, {3, 1, 5, 1, 25}, {0, 2, 5, 2, 35}, {4, 3, 5, 3, 75}});
  ExpectWindow(birthdays, {2025, 4, 30, 3}, 1, {{1, 30, 4, 0, 41}, {5, 30, 4, 0, 26}});
  ExpectWindow(birthdays, {2025, 4, 30, 3}, 0, {});
}

TEST(BirthdaysTest, AcrossAYearEnd) {
  const std::vector<CardBirthday> birthdays = {
      {0, {2, 1, 1970}}, {1, {31, 12, 1980}}, {2, {1, 1, {}}}, {3, {29, 12, 1960}}, {4, {30, 12, 2024}},
  };
  // 30 December 2024: the January birthdays fall in 2025, a year older; a
  // birthday on the day of birth gives no age.
  ExpectWindow(birthdays, {2024, 12, 30, 1}, 5,
               {{4, 30, 12, 0, {}}, {1, 31, 12, 1, 44}, {2, 1, 1, 2, {}}, {0, 2, 1, 3, 55}});
  // The day after, 29 December is a whole year away.
  ExpectWindow(birthdays, {2024, 12, 31, 2}, 366,
               {{1, 31, 12, 0, 44}, {2, 1, 1, 1, {}}, {0, 2, 1, 2, 55}, {3, 29, 12, 363, 65}, {4, 30, 12, 364, 1}});
}

TEST(BirthdaysTest, TwentyNinthOfFebruary) {
  const std::vector<CardBirthday> birthdays = {{0, {29, 2, 2000}}, {1, {28, 2, 2001}}, {2, {1, 3, 2002}}};
  // In a common year the leap-day birthday falls on 28 February.
  ExpectWindow(birthdays, {2025, 2, 27, 4}, 3, {{0, 28, 2, 1, 25}, {1, 28, 2, 1, 24}, {2, 1, 3, 2, 23}});
  // In a leap year on its own day, after 28 February.
  ExpectWindow(birthdays, {2024, 2, 27, 2}, 4, {{1, 28, 2, 1, 23}, {0, 29, 2, 2, 24}, {2, 1, 3, 3, 22}});
  // On 29 February itself; from 1 March of a leap year the next one is 28
  // February of the common year after it.
  ExpectWindow(birthdays, {2024, 2, 29, 4}, 1, {{0, 29, 2, 0, 24}});
  ExpectWindow(birthdays, {2024, 3, 1, 5}, 365, {{2, 1, 3, 0, 22}, {0, 28, 2, 364, 25}, {1, 28, 2, 364, 24}});
}

TEST(BirthdaysTest, Lines) {
  const Card sarka = NamedCard("Veselá", "Šárka");
  EXPECT_EQ(BirthdayLine({0, 25, 12, 0, 41}, sarka), "25. 12. (dnes)  Veselá Šárka  41 let");
  EXPECT_EQ(BirthdayLine({0, 1, 1, 1, 1}, sarka), "1. 1. (zítra)  Veselá Šárka  1 rok");
  EXPECT_EQ(BirthdayLine({0, 3, 3, 3, 62}, sarka), "3. 3. (za 3 dny)  Veselá Šárka  62 let");
  EXPECT_EQ(BirthdayLine({0, 3, 3, 12, {}}, sarka), "3. 3. (za 12 dní)  Veselá Šárka");
  EXPECT_EQ(BirthdayLine({0, 3, 3, 2, 4}, NamedCard("Kočka", "")), "3. 3. (za 2 dny)  Kočka  4 roky");
}

}  // namespace
}  // namespace dorano
