/*
 * Works out each card's next birthday as a day count, so that the distance from today is a plain
 * subtraction, drops those too far off and sorts the rest. The line for one entry is built
 * separately, from the card the caller looks up by its index.
 */
#include "exchange/reminders/birthdays.h"

#include <algorithm>

#include "exchange/reminders/calendar_days.h"
#include "exchange/reminders/day_words.h"

namespace dorano {
namespace {

std::chrono::sys_days BirthdayIn(int year, const BirthdayDate& date) {
  const bool leap = std::chrono::year{year}.is_leap();
  // Left as 29 February, the date would turn into 1 March of a common year when converted to a day
  // count.
  const int day = (date.month == 2 && date.day == 29 && !leap) ? 28 : date.day;
  return DayOf(year, date.month, day);
}

}  // namespace

std::vector<UpcomingBirthday> BirthdaysWithin(std::span<const CardBirthday> birthdays, const CalendarDate& today,
                                              int days) {
  const std::chrono::sys_days start = DayOf(today);
  std::vector<UpcomingBirthday> upcoming;
  for (const CardBirthday& birthday : birthdays) {
    int year = today.year;
    std::chrono::sys_days next = BirthdayIn(year, birthday.date);
    // Today itself is not before start, so it stays in this year. The year moves along with the
    // date because the age is counted from it.
    if (next < start) next = BirthdayIn(++year, birthday.date);
    const int daysFromToday = static_cast<int>((next - start).count());
    if (daysFromToday >= days) continue;
    const auto date = DateOf(next);
    UpcomingBirthday entry{birthday.card, static_cast<int>(static_cast<unsigned>(date.day())),
                           static_cast<int>(static_cast<unsigned>(date.month())), daysFromToday, std::nullopt};
    // Born in 1984 with the next birthday in 2025 gives 41; a birth year equal to or after that
    // year gives no age.
    if (birthday.date.year && year > *birthday.date.year) entry.age = year - *birthday.date.year;
    upcoming.push_back(entry);
  }
  std::stable_sort(upcoming.begin(), upcoming.end(), [](const UpcomingBirthday& a, const UpcomingBirthday& b) {
    return a.daysFromToday < b.daysFromToday;
  });
  return upcoming;
}

std::string BirthdayLine(const UpcomingBirthday& birthday, const Card& card) {
  std::string line = DayMonthText(birthday.day, birthday.month) + " (" + RelativeDayText(birthday.daysFromToday) +
                     ")  " + CardNameText(card);
  if (birthday.age) line += "  " + AgeText(*birthday.age);
  return line;
}

}  // namespace dorano
