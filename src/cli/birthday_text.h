// Birthdays as the outside formats write them (19850305, 1985-03-05,
// 1985-03-05T00:00:00Z, --0305, --03-05, 5. 3. 1985, 5.3.) and as a card
// shows them (5. 3. 1985, 5. 3.).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dorano {

struct Birthday {
  int day = 0;
  int month = 0;
  std::optional<int> year;
};

// Nothing when text is none of the forms above or names no real day.
std::optional<Birthday> ParseBirthday(std::string_view text);
// D. M. YYYY, or D. M. without a year.
std::string CzechBirthdayText(const Birthday& birthday);
// YYYY-MM-DD, or --MM-DD without a year.
std::string IsoBirthdayText(const Birthday& birthday);

}  // namespace dorano
