/*
 * Parses a birthday in two stages: a cursor over the text first settles its shape and yields bare
 * numbers, then the calendar decides whether they name a real day. A text of the wrong shape
 * therefore gets a different reason from a well-formed but impossible date.
 */
#include "cli/birthday_date.h"

#include <chrono>

namespace dorano {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // One to maxDigits digits; nothing when none stand here.
  std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
    // Digits beyond maxDigits stay unread, so the caller's next Take or AtEnd fails on them. Too
    // few digits give nothing, though the cursor has already moved past them; ReadShape gives up
    // in that case.
    std::size_t digits = 0;
    int value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && digits < maxDigits) {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    if (digits < minDigits) return std::nullopt;
    return value;
  }
  bool Take(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  void SkipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool AtDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<BirthdayDate> ReadShape(std::string_view text) {
  Reader reader(text);
  reader.SkipSpaces();
  // This may be a day or a year; the separator after it decides. For "12.4.1985" it is 12, the
  // failed Take('-') leaves the cursor in place, and the dot leads to the day-first branch.
  const auto first = reader.Number(1, 4);
  if (!first) return std::nullopt;
  if (reader.Take('-')) {
    // YYYY-MM-DD: the first number must have had four digits.
    const auto month = reader.Number(2, 2);
    if (!month || !reader.Take('-')) return std::nullopt;
    const auto day = reader.Number(2, 2);
    reader.SkipSpaces();
    if (!day || !reader.AtEnd() || *first < 1000) return std::nullopt;
    return BirthdayDate{*day, *month, *first};
  }
  if (*first > 99 || !reader.Take('.')) return std::nullopt;
  reader.SkipSpaces();
  const auto month = reader.Number(1, 2);
  if (!month || !reader.Take('.')) return std::nullopt;
  reader.SkipSpaces();
  BirthdayDate date{*first, *month, std::nullopt};
  if (reader.AtDigit()) {
    // The year may be absent but not shortened: "12. 4." is accepted, while "12. 4. 85" yields
    // only two digits and is refused.
    const auto year = reader.Number(4, 4);
    if (!year) return std::nullopt;
    date.year = *year;
    reader.SkipSpaces();
  }
  if (!reader.AtEnd()) return std::nullopt;
  return date;
}

}  // namespace

std::variant<BirthdayDate, std::string> ParseBirthday(std::string_view text) {
  const auto date = ReadShape(text);
  if (!date) return std::string("datum „") + std::string(text) + "“ nemá tvar D. M. RRRR, D. M. ani RRRR-MM-DD";
  // The month is tested before the date is built, as a month of 13 would also make ymd invalid and
  // the blame would fall on the day.
  if (date->month < 1 || date->month > 12) return "měsíc " + std::to_string(date->month) + " neexistuje";
  // Without a year, 29 February is a birthday of a leap year.
  const int year = date->year.value_or(2000);
  const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(date->month)},
                                        std::chrono::day{static_cast<unsigned>(date->day)}};
  if (date->day < 1 || !ymd.ok()) {
    // 29. 2. 1900 gets the leap-year reason; 31. 2. 1985 falls through to the general one.
    if (date->year && date->day == 29 && date->month == 2)
      return "rok " + std::to_string(year) + " není přestupný, 29. 2. v něm není";
    return "den " + std::to_string(date->day) + ". " + std::to_string(date->month) + ". neexistuje";
  }
  return *date;
}

}  // namespace dorano
