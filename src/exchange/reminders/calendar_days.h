// The calendar's dates as day counts, so that the birthday and name-day lists
// step over month and year ends through the standard library's calendar.
#pragma once

#include <chrono>

#include "platform/calendar.h"

namespace dorano {

inline std::chrono::sys_days DayOf(int year, int month, int day) {
  return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
}

inline std::chrono::sys_days DayOf(const CalendarDate& date) { return DayOf(date.year, date.month, date.day); }

inline std::chrono::year_month_day DateOf(std::chrono::sys_days day) { return std::chrono::year_month_day{day}; }

}  // namespace dorano
