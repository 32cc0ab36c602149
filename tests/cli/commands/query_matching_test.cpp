/*
 * Checks which cards a typed text finds. The text goes into a CardQuery as UTF-8, while surname,
 * first name and e-mail are stored in code page 852, and a card matches when any one of the three
 * contains the text. A plain letter also stands for its accented forms, an accented one only for
 * itself, and case never counts.
 */
#include "cli/commands/query_matching.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "store/card.h"
#include "text/cp852.h"

namespace dorano {
namespace {

Card MakeCard(const char* surname, const char* firstName, const char* email) {
  Card card;
  card.surname.Assign(Cp852FromUtf8(surname));
  card.firstName.Assign(Cp852FromUtf8(firstName));
  card.email.Assign(Cp852FromUtf8(email));
  return card;
}

bool Finds(std::string_view text, const Card& card) {
  return CardQuery(text).Matches(card.surname, card.firstName, card.email);
}

TEST(CardQueryTest, CzechAccentAndCaseRule) {
  const Card novak = MakeCard("Novák", "Jan", "jan.novak@example.cz");
  const Card upper = MakeCard("NOVÁK", "JIŘÍ", "");
  const Card cerny = MakeCard("Černý", "Řehoř", "");
  const Card ruzicka = MakeCard("Růžička", "Lubomír", "");
  // This card has ů in the surname and Ú in the first name: "ůr" is found in Kůrka, "úr" only in
  // Úrsula, and "ur" in both.
  const Card kubu = MakeCard("Kůrka", "Úrsula", "");
  const struct {
    const char* text;
    const Card& card;
    bool found;
  } cases[] = {
      {"novák", novak, true},      {"novak", upper, true},     {"NOVAK", novak, true},      {"Novák", upper, true},
      {"cerny", cerny, true},      {"ČERNÝ", cerny, true},     {"černy", cerny, true},      {"cerný", cerny, true},
      {"ř", cerny, true},          {"Ř", cerny, true},         {"rehor", cerny, true},      {"řehoř", cerny, true},
      {"jiri", upper, true},       {"jiří", upper, true},      {"JIŘÍ", upper, true},       {"ruzicka", ruzicka, true},
      {"růž", ruzicka, true},      {"rúž", ruzicka, false},    {"ruz", ruzicka, true},      {"u", kubu, true},
      {"ůr", kubu, true},          {"úr", kubu, true},         {"ur", kubu, true},          {"rehoř", cerny, true},
      {"řehor", cerny, true},      {"nováková", novak, false}, {"example.cz", novak, true}, {"@EXAMPLE", novak, true},
      {"jan novák", novak, false},  // no text runs from one field into the next
      {"kJan", novak, false},      {"", upper, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Finds(c.text, c.card), c.found)
        << "\"" << c.text << "\" in " << Utf8FromCp852(c.card.surname) << " " << Utf8FromCp852(c.card.firstName);
}

// The rule works one way: "r" finds ř, but "ř" must not find r, nor "ů" find ú.
TEST(CardQueryTest, AnAccentedLetterFindsOnlyItself) {
  EXPECT_FALSE(Finds("ř", MakeCard("Raab", "Robert", "r@r.cz")));
  EXPECT_FALSE(Finds("ů", MakeCard("Kuba", "Úna", "")));
  EXPECT_FALSE(Finds("ú", MakeCard("Kůň", "Luboš", "")));
  EXPECT_FALSE(Finds("á", MakeCard("Nova", "Jana", "")));
}

TEST(CardQueryTest, TextsNoCardCanHold) {
  const Card card = MakeCard("Novák", "Jan", "jan@example.cz");
  // The euro sign is missing from code page 852; leaving it out would find "Novák".
  EXPECT_FALSE(Finds("No€vák", card));
  EXPECT_FALSE(Finds("Nov\xE1k", MakeCard("Nov\xA0k", "", "")));  // Latin-2 bytes, not UTF-8
  // No field holds 65 letters. A text cut to 30 instead of refused would match this surname.
  EXPECT_FALSE(Finds(std::string(65, 'a'), MakeCard(std::string(30, 'a').c_str(), "", "")));
  // The longest e-mail field, found whole.
  const std::string longest(40, 'x');
  EXPECT_TRUE(Finds(longest, MakeCard("", "", longest.c_str())));
}

TEST(CardQueryTest, FindsAtEitherEndOfAField) {
  const Card card = MakeCard("Dvořáková", "Alžběta", "a@b.cz");
  for (const char* text : {"dvo", "kova", "dvorakova", "alzbeta", "a@", "cz", "Alž"})
    EXPECT_TRUE(Finds(text, card)) << text;
  // The extra "a" of "dvořákovaa" is also the first letter of Alžběta, so a search running past
  // the surname into the next field would wrongly find it. "a@c" fails only at its last character,
  // after a partial match.
  for (const char* text : {"dvořákovaa", "xdvo", "a@c"}) EXPECT_FALSE(Finds(text, card)) << text;
}

}  // namespace
}  // namespace dorano
