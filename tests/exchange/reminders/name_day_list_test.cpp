/*
 * Checks which cards a window of days picks by name day, and the text line made for each match.
 * Cards are built from UTF-8 names, run through NameDaysWithin, and each match is turned into a
 * line that is compared whole. One comparison therefore covers the date, the relative day, the
 * names and the order of the cards.
 */
#include "exchange/reminders/name_day_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/cp852.h"

namespace dorano {
namespace {

// The card fields are filled with CP852 bytes, while the expected lines are UTF-8, so the
// conversion back is tested too.
Card NamedCard(const char* surname, const char* firstName) {
  Card card;
  card.surname.Assign(Cp852FromUtf8(surname));
  card.firstName.Assign(Cp852FromUtf8(firstName));
  return card;
}

// Each match is formatted with the same card vector it was found in.
std::vector<std::string> Lines(const std::vector<Card>& cards, CalendarDate today, int days) {
  std::vector<std::string> lines;
  for (const NameDayMatch& match : NameDaysWithin(cards, today, days)) lines.push_back(NameDayLine(match, cards));
  return lines;
}

TEST(NameDayListTest, WholeFirstNamesInAnyCase) {
  // 3 March is Kamil's day, 5 March Kazimír's.
  const std::vector<Card> cards = {
      NamedCard("Novák", "Kamil"),     NamedCard("Svoboda", "Kamila"), NamedCard("Dvořák", "KAMIL"),
      NamedCard("Černý", "kazimír"),   NamedCard("Malý", "Kazimir"),   NamedCard("Veselý", "Jan Kamil"),
      NamedCard("Pokorný", "Kamilek"), NamedCard("Horák", ""),         NamedCard("Kamil", "Petr"),
  };
  // The window counts today: four days from 2 March are 2 to 5 March, so Kazimír, three days away,
  // is just inside. Kamila, Kamilek, the unaccented Kazimir and the surname Kamil must not match,
  // while one word of "Jan Kamil" is enough.
  EXPECT_EQ(Lines(cards, {2003, 3, 2, 0}, 4),
            (std::vector<std::string>{"3. 3. (zítra)  Kamil  Novák Kamil, Dvořák KAMIL, Veselý Jan Kamil",
                                      "5. 3. (za 3 dny)  Kazimír  Černý kazimír"}));
}

TEST(NameDayListTest, SeveralNamesOfADayAndHolidays) {
  const std::vector<Card> cards = {
      NamedCard("Novák", "Pavel"),   NamedCard("Svoboda", "Petr"),  NamedCard("Dvořák", "Petr Pavel"),
      NamedCard("Malá", "Eva"),      NamedCard("Veselý", "Štěpán"), NamedCard("Král", "Václav"),
      NamedCard("Státní", "Svátek"),
  };
  // A card matching both names of the day is listed once, and the cards keep their vector order
  // although Petr is named before Pavel.
  EXPECT_EQ(Lines(cards, {2025, 6, 29, 0}, 1),
            (std::vector<std::string>{"29. 6. (dnes)  Petr, Pavel  Novák Pavel, Svoboda Petr, Dvořák Petr Pavel"}));
  // 24 to 28 December and 28 September: names beside holiday texts, the
  // holiday's own words name nobody.
  EXPECT_EQ(Lines(cards, {2025, 12, 23, 2}, 5),
            (std::vector<std::string>{"24. 12. (zítra)  Eva  Malá Eva", "26. 12. (za 3 dny)  Štěpán  Veselý Štěpán"}));
  EXPECT_EQ(Lines(cards, {2025, 9, 28, 0}, 1), (std::vector<std::string>{"28. 9. (dnes)  Václav  Král Václav"}));
}

TEST(NameDayListTest, AcrossAYearEndAndALeapDay) {
  const std::vector<Card> cards = {NamedCard("Novák", "Silvestr"), NamedCard("Svoboda", "Karina"),
                                   NamedCard("Dvořák", "Lumír"), NamedCard("Malý", "Kazimír")};
  // Three days from 31 December end on 2 January, so Karina is on the last day of the window.
  EXPECT_EQ(Lines(cards, {2025, 12, 31, 3}, 3), (std::vector<std::string>{"31. 12. (dnes)  Silvestr  Novák Silvestr",
                                                                          "2. 1. (za 2 dny)  Karina  Svoboda Karina"}));
  // 29 February has no names; 5 March is six days from 28 February in a leap
  // year, five in a common one.
  EXPECT_EQ(Lines(cards, {2024, 2, 28, 3}, 7), (std::vector<std::string>{"28. 2. (dnes)  Lumír  Dvořák Lumír",
                                                                         "5. 3. (za 6 dní)  Kazimír  Malý Kazimír"}));
  EXPECT_EQ(Lines(cards, {2025, 2, 28, 5}, 6), (std::vector<std::string>{"28. 2. (dnes)  Lumír  Dvořák Lumír",
                                                                         "5. 3. (za 5 dní)  Kazimír  Malý Kazimír"}));
  // A window of zero days leaves out even today, which is Lumír's day.
  EXPECT_TRUE(Lines(cards, {2025, 2, 28, 5}, 0).empty());
}

}  // namespace
}  // namespace dorano
