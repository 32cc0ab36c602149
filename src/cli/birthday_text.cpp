/*
 * Turns a written birthday into day, month and optional year, and writes one back in two layouts.
 * ParseBirthday trims the text and picks a reader by shape: a dot anywhere leads to ParseCzech,
 * otherwise dashes and length decide. Every accepted date has passed through Checked, which holds
 * the calendar rules in one place. The two writers check nothing themselves and print the numbers
 * they are given.
 */
#include "cli/birthday_text.h"

#include <cctype>
#include <cstdio>

namespace dorano {
namespace {

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Has no overflow or character check: callers pass at most four characters, and only after
// IsDigits accepted them.
int Number(std::string_view digits) {
  int n = 0;
  for (const char c : digits) n = n * 10 + (c - '0');
  return n;
}

std::optional<Birthday> Checked(int day, int month, std::optional<int> year) {
  constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes kDays. February counts 29 days here, so 29. 2. without a
  // year is accepted.
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::nullopt;
  if (year && (*year < 1 || *year > 9999)) return std::nullopt;
  const bool leap = year && ((*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0);
  // With a year, 29 February needs a leap year: 2000 passes through the 400 rule, 1900 is refused.
  if (year && month == 2 && day == 29 && !leap) return std::nullopt;
  return Birthday{day, month, year};
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// D. M. YYYY, D.M.YYYY, D. M. and D.M.
std::optional<Birthday> ParseCzech(std::string_view text) {
  std::string_view parts[3];
  int count = 0;
  // "5. 3. 1985" leaves "5" and "3" in parts and "1985" in text; "5. 3." leaves text empty. A
  // third dot raises count to 3, which both tests below turn away.
  while (count < 3) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) break;
    parts[count++] = Trim(text.substr(0, dot));
    text = Trim(text.substr(dot + 1));
  }
  if (count == 2 && text.empty()) {
    if (!IsDigits(parts[0]) || !IsDigits(parts[1]) || parts[0].size() > 2 || parts[1].size() > 2) return std::nullopt;
    return Checked(Number(parts[0]), Number(parts[1]), std::nullopt);
  }
  // The year must have exactly four digits, so "5. 3. 85" is refused and no century is assumed.
  if (count != 2 || !IsDigits(parts[0]) || !IsDigits(parts[1]) || !IsDigits(text) || parts[0].size() > 2 ||
      parts[1].size() > 2 || text.size() != 4)
    return std::nullopt;
  return Checked(Number(parts[0]), Number(parts[1]), Number(text));
}

}  // namespace

std::optional<Birthday> ParseBirthday(std::string_view text) {
  text = Trim(text);
  if (text.find('.') != std::string_view::npos) return ParseCzech(text);
  // A time of day after the date says nothing about the day.
  if (const std::size_t t = text.find_first_of("Tt"); t != std::string_view::npos) text = text.substr(0, t);
  if (text.size() >= 2 && text.substr(0, 2) == "--") {
    std::string_view rest = text.substr(2);
    // The size test comes first, so that rest[2] and the fixed substr positions exist.
    if (rest.size() == 5 && rest[2] == '-')
      return IsDigits(rest.substr(0, 2)) && IsDigits(rest.substr(3))
                 ? Checked(Number(rest.substr(3)), Number(rest.substr(0, 2)), std::nullopt)
                 : std::nullopt;
    if (rest.size() == 4 && IsDigits(rest))
      return Checked(Number(rest.substr(2)), Number(rest.substr(0, 2)), std::nullopt);
    return std::nullopt;
  }
  // 19850305 splits by position into year 1985, month 03 and day 05.
  if (text.size() == 8 && IsDigits(text))
    return Checked(Number(text.substr(6)), Number(text.substr(4, 2)), Number(text.substr(0, 4)));
  if (text.size() == 10 && text[4] == '-' && text[7] == '-' && IsDigits(text.substr(0, 4)) &&
      IsDigits(text.substr(5, 2)) && IsDigits(text.substr(8)))
    return Checked(Number(text.substr(8)), Number(text.substr(5, 2)), Number(text.substr(0, 4)));
  return std::nullopt;
}

std::string CzechBirthdayText(const Birthday& birthday) {
  std::string text = std::to_string(birthday.day) + ". " + std::to_string(birthday.month) + ".";
  if (birthday.year) text += " " + std::to_string(*birthday.year);
  return text;
}

std::string IsoBirthdayText(const Birthday& birthday) {
  // The longest form, with a four-digit year, takes 10 characters and the terminator.
  char text[16];
  if (birthday.year) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", *birthday.year, birthday.month, birthday.day);
  } else {
    std::snprintf(text, sizeof text, "--%02d-%02d", birthday.month, birthday.day);
  }
  return text;
}

}  // namespace dorano
