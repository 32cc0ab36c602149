// A birthday: a day and a month, the year where it is known. Read from the
// forms people write in a card's free field ("12. 4. 1985", "12.4.1985",
// "12. 4.", "1985-04-12"), with the reason when a text is none of them, or
// from those and the forms the exchange formats carry as well; written as a
// card shows it or as ISO 8601. One check of the day decides for every form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace dorano {

struct BirthdayDate {
  int day = 0;
  int month = 0;
  std::optional<int> year;
  friend bool operator==(const BirthdayDate&, const BirthdayDate&) = default;
};

// A card's forms; the reason is one Czech line.
std::variant<BirthdayDate, std::string> ParseBirthday(std::string_view text);
// A card's forms and those of vCard and the CSV exports: 19850412, --0412,
// --04-12, and a time of day after a date (1985-04-12T00:00:00Z). Nothing
// when text is none of them or names no real day.
std::optional<BirthdayDate> ParseExchangedBirthday(std::string_view text);

// The year a vCard 3.0 BDAY carries for a birthday without one, with the
// parameter X-APPLE-OMIT-YEAR naming it, as phones write and read it.
inline constexpr int kOmittedBirthdayYear = 1604;

// D. M. YYYY, or D. M. without a year.
std::string CzechBirthdayText(const BirthdayDate& birthday);
// YYYY-MM-DD, or --MM-DD without a year.
std::string IsoBirthdayText(const BirthdayDate& birthday);

}  // namespace dorano
