// The words the birthday and name-day lists share: a date as "25. 12.", how
// far off a day is ("dnes", "zítra", "za 3 dny", "za 5 dní"), an age ("1 rok",
// "3 roky", "41 let") and a card's name as "Surname First", all in UTF-8.
#pragma once

#include <string>

#include "store/card.h"

namespace dorano {

std::string DayMonthText(int day, int month);
// daysFromToday >= 0.
std::string RelativeDayText(int daysFromToday);
std::string AgeText(int years);
std::string CardNameText(const Card& card);

}  // namespace dorano
