#include "exchange/reminders/day_words.h"

#include "text/field_text.h"

namespace dorano {
namespace {

// Czech counts take the nominative plural from 2 to 4 and the genitive plural
// from 5 on (and for 0); the numbers from 21 on follow their whole value, not
// their last digit, as is usual with written figures.
const char* CountWord(int count, const char* one, const char* twoToFour, const char* many) {
  if (count == 1) return one;
  if (count >= 2 && count <= 4) return twoToFour;
  return many;
}

}  // namespace

std::string DayMonthText(int day, int month) { return std::to_string(day) + ". " + std::to_string(month) + "."; }

std::string RelativeDayText(int daysFromToday) {
  if (daysFromToday == 0) return "dnes";
  if (daysFromToday == 1) return "zítra";
  return "za " + std::to_string(daysFromToday) + " " + CountWord(daysFromToday, "den", "dny", "dní");
}

std::string AgeText(int years) { return std::to_string(years) + " " + CountWord(years, "rok", "roky", "let"); }

std::string CardNameText(const Card& card) {
  if (card.firstName.empty()) return FieldUtf8(card.surname);
  if (card.surname.empty()) return FieldUtf8(card.firstName);
  return FieldUtf8(card.surname) + " " + FieldUtf8(card.firstName);
}

}  // namespace dorano
