// Today's date, read only through this interface so that tests can fix it.
#pragma once

namespace dorano {

struct CalendarDate {
  int year = 0;
  int month = 0;    // 1-12
  int day = 0;      // 1-31
  int weekday = 0;  // 0 = Sunday ... 6 = Saturday
};

class Calendar {
 public:
  virtual ~Calendar() = default;
  virtual CalendarDate Today() = 0;
};

// The system clock in the local time zone.
class SystemCalendar : public Calendar {
 public:
  CalendarDate Today() override;
};

}  // namespace dorano
