// The name days of the coming days: for each day, from today on, the names the
// calendar gives it and the cards whose first name is one of them, letter case
// ignored, whole words only ("Jana" is not "Jan"), and the list's line for
// each day that has such a card.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar.h"
#include "store/card.h"

namespace dorano {

struct NameDayMatch {
  int day = 0;
  int month = 0;
  int daysFromToday = 0;
  std::vector<std::string_view> names;  // CP852, the day's names that some card bears, in the calendar's order
  std::vector<std::size_t> cards;       // places in the file, in file order
};

// The matching days among the days days from today on (today included).
std::vector<NameDayMatch> NameDaysWithin(std::span<const Card> cards, const CalendarDate& today, int days);

// "3. 3. (zítra)  Kamil  Novák Kamil, Dvořák Kamil", in UTF-8.
std::string NameDayLine(const NameDayMatch& match, std::span<const Card> cards);

}  // namespace dorano
