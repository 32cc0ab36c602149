/*
 * Reads a birthday in two stages: a shape reader takes the numbers out of the text, then one
 * calendar check decides whether they name a real day. ParseBirthday tries the card's shapes alone
 * and passes on the reason for a refusal. ParseExchangedBirthday first strips blanks and a time of
 * day, tries the card's shapes and then the exchange ones, and gives no reason. The two writers
 * format the numbers they are handed without checking them again.
 */
#include "exchange/contact/birthday_date.h"

#include <chrono>
#include <cstdio>

namespace dorano {
namespace {

// A cursor that only moves forward. A failed Number keeps the digits it has consumed, so another
// shape has to be tried with a new Reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // minDigits to maxDigits digits; nothing when fewer stand here.
  std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
    std::size_t digits = 0;
    int value = 0;
    // Stopping at maxDigits leaves further digits for the next call, which is how 19850412 splits
    // into 1985, 04 and 12. The callers' limit of four digits also keeps value far from
    // overflowing.
    while (AtDigit() && digits < maxDigits) {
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

// The card's forms, the day not yet checked.
std::optional<BirthdayDate> ReadCardShape(std::string_view text) {
  Reader reader(text);
  reader.SkipSpaces();
  // This may be a day or a year, so up to four digits are taken and the character after them
  // decides. In 19850412 a digit follows 1985, neither '-' nor '.', so the text is no card shape.
  const auto first = reader.Number(1, 4);
  if (!first) return std::nullopt;
  if (reader.Take('-')) {
    // YYYY-MM-DD: the first number must have had four digits.
    const auto month = reader.Number(2, 2);
    if (!month || !reader.Take('-')) return std::nullopt;
    const auto day = reader.Number(2, 2);
    reader.SkipSpaces();
    // Testing the value instead of counting digits also refuses 0985-04-12, whose first number is
    // 985.
    if (!day || !reader.AtEnd() || *first < 1000) return std::nullopt;
    return BirthdayDate{*day, *month, *first};
  }
  if (*first > 99 || !reader.Take('.')) return std::nullopt;
  reader.SkipSpaces();
  const auto month = reader.Number(1, 2);
  if (!month || !reader.Take('.')) return std::nullopt;
  reader.SkipSpaces();
  BirthdayDate date{*first, *month, std::nullopt};
  // The year may be missing, but once a digit stands here it must have exactly four: "12. 4. 85"
  // is refused, not read as a date without a year.
  if (reader.AtDigit()) {
    const auto year = reader.Number(4, 4);
    if (!year) return std::nullopt;
    date.year = *year;
    reader.SkipSpaces();
  }
  if (!reader.AtEnd()) return std::nullopt;
  return date;
}

// The exchange formats' own forms: YYYYMMDD, --MMDD and --MM-DD.
std::optional<BirthdayDate> ReadExchangeShape(std::string_view text) {
  Reader reader(text);
  if (reader.Take('-')) {
    if (!reader.Take('-')) return std::nullopt;
    const auto month = reader.Number(2, 2);
    // The result is ignored because the hyphen is optional here.
    reader.Take('-');
    const auto day = reader.Number(2, 2);
    if (!month || !day || !reader.AtEnd()) return std::nullopt;
    return BirthdayDate{*day, *month, std::nullopt};
  }
  const auto year = reader.Number(4, 4);
  const auto month = reader.Number(2, 2);
  const auto day = reader.Number(2, 2);
  if (!year || !month || !day || !reader.AtEnd()) return std::nullopt;
  return BirthdayDate{*day, *month, *year};
}

// The date when it names a real day, otherwise why not. Without a year,
// 29 February is a birthday of a leap year.
std::variant<BirthdayDate, std::string> Checked(const BirthdayDate& date) {
  if (date.month < 1 || date.month > 12) return "měsíc " + std::to_string(date.month) + " neexistuje";
  if (date.year && *date.year < 1) return "rok " + std::to_string(*date.year) + " neexistuje";
  const int year = date.year.value_or(2000);
  const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
  if (date.day < 1 || !ymd.ok()) {
    // With day 29 and month 2 only the year can be at fault, so the message names it: 29. 2. 1900
    // fails because 1900 is no leap year.
    if (date.year && date.day == 29 && date.month == 2)
      return "rok " + std::to_string(year) + " není přestupný, 29. 2. v něm není";
    return "den " + std::to_string(date.day) + ". " + std::to_string(date.month) + ". neexistuje";
  }
  return date;
}

std::optional<BirthdayDate> CheckedOrNothing(const std::optional<BirthdayDate>& date) {
  if (!date) return std::nullopt;
  const auto checked = Checked(*date);
  if (const auto* real = std::get_if<BirthdayDate>(&checked)) return *real;
  return std::nullopt;
}

}  // namespace

// "12. 13. 1985" has a valid shape, so its refusal comes from the calendar check and names month
// 13, not the expected forms.
std::variant<BirthdayDate, std::string> ParseBirthday(std::string_view text) {
  const auto date = ReadCardShape(text);
  if (!date) return std::string("datum „") + std::string(text) + "“ nemá tvar D. M. RRRR, D. M. ani RRRR-MM-DD";
  return Checked(*date);
}

// The lengths 8 and 10 are those of 19850412 and 1985-04-12. In 1985-04-12T00:00:00Z the T stands
// at index 10, so the first ten characters remain.
std::optional<BirthdayDate> ParseExchangedBirthday(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // A time of day after the date says nothing about the day.
  for (const std::size_t dateLength : {8, 10})
    if (text.size() > dateLength && (text[dateLength] == 'T' || text[dateLength] == 't'))
      text = text.substr(0, dateLength);
  // A text with a card shape but no real day ends here; the exchange shapes are not tried for it.
  if (const auto card = ReadCardShape(text)) return CheckedOrNothing(card);
  return CheckedOrNothing(ReadExchangeShape(text));
}

std::string CzechBirthdayText(const BirthdayDate& birthday) {
  std::string text = std::to_string(birthday.day) + ". " + std::to_string(birthday.month) + ".";
  if (birthday.year) text.append(" ").append(std::to_string(*birthday.year));
  return text;
}

std::string IsoBirthdayText(const BirthdayDate& birthday) {
  char text[16];
  if (birthday.year) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", *birthday.year, birthday.month, birthday.day);
  } else {
    std::snprintf(text, sizeof text, "--%02d-%02d", birthday.month, birthday.day);
  }
  return text;
}

}  // namespace dorano
