// A calendar for tests that always gives the same date, by default Wednesday
// 5 March 2003, the date of the golden screens.
#pragma once

#include "platform/calendar.h"

namespace dorano::test {

class FixedDateCalendar : public Calendar {
 public:
  FixedDateCalendar() = default;
  explicit FixedDateCalendar(CalendarDate fixed) : date(fixed) {}
  CalendarDate Today() override { return date; }

  CalendarDate date{.year = 2003, .month = 3, .day = 5, .weekday = 3};
};

}  // namespace dorano::test
