/*
 * Builds the short Czech phrases of the reminder lines, leaving the choice between singular and
 * plural forms to CzechCount.
 */
#include "exchange/reminders/day_words.h"

#include "text/czech_plural.h"
#include "text/field_text.h"

namespace dorano {

std::string DayMonthText(int day, int month) { return std::to_string(day) + ". " + std::to_string(month) + "."; }

std::string RelativeDayText(int daysFromToday) {
  if (daysFromToday == 0) return "dnes";
  if (daysFromToday == 1) return "zítra";
  return "za " + CzechCount(daysFromToday, "den", "dny", "dní");
}

std::string AgeText(int years) { return CzechCount(years, "rok", "roky", "let"); }

std::string CardNameText(const Card& card) {
  // A missing part takes its separating space with it; with both parts empty the result is empty.
  if (card.firstName.empty()) return FieldUtf8(card.surname);
  if (card.surname.empty()) return FieldUtf8(card.firstName);
  return FieldUtf8(card.surname) + " " + FieldUtf8(card.firstName);
}

}  // namespace dorano
