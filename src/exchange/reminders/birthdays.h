// The birthdays of the coming days: for each card with a readable birthday its
// next occurrence (today counts), the days until it and the age reached where
// the year is known, soonest first, and the list's line for each.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "exchange/contact/birthday_date.h"
#include "platform/calendar.h"
#include "store/card.h"

namespace dorano {

struct CardBirthday {
  std::size_t card = 0;  // the card's place in the file
  BirthdayDate date;
};

struct UpcomingBirthday {
  std::size_t card = 0;
  int day = 0;  // the day celebrated: 28 February for 29 February in a common year
  int month = 0;
  int daysFromToday = 0;
  std::optional<int> age;  // none without a birth year, or before the first birthday
};

// The birthdays falling on one of the days days from today on (today included,
// so 1 gives today's only); ties keep the order of birthdays.
std::vector<UpcomingBirthday> BirthdaysWithin(std::span<const CardBirthday> birthdays, const CalendarDate& today,
                                              int days);

// "25. 12. (dnes)  Veselá Šárka  41 let", in UTF-8; without an age the line
// ends after the name.
std::string BirthdayLine(const UpcomingBirthday& birthday, const Card& card);

}  // namespace dorano
