// A birthday as people write it in a card's free field: "12. 4. 1985",
// "12.4.1985", "12. 4." (the year unknown) or "1985-04-12". Anything else is
// refused with the reason, for the command to report.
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

// The reason is one Czech line.
std::variant<BirthdayDate, std::string> ParseBirthday(std::string_view text);

}  // namespace dorano
