/*
 * Checks how two cards are recognised as one person and how they are then joined. PhoneKey and
 * EmailKey reduce values to comparable forms. SamePersonIndex, built on a CardMerger, takes cards
 * under a number with Add, and Find returns the number of a match, fetching stored cards through a
 * callback. CardMerger::Merge fills gaps in the first card from the second and lists what it had
 * to drop. The captions given to the merger decide which free fields count as a further e-mail or
 * phone.
 */
#include "exchange/contact/card_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/contact/same_person_index.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;

// A file whose second free field holds the second e-mail and whose third
// the third phone.
const CustomLabels kCaptions = {"Firma"_cp, "E-mail 2"_cp, "Mobil"_cp};

// Card fields hold CP852 bytes, so the names are converted from the UTF-8 of the source; the other
// fields stay empty for the test to fill.
Card Person(std::string_view surname, std::string_view firstName) {
  Card card;
  card.surname.Assign(Cp852FromUtf8(surname));
  card.firstName.Assign(Cp852FromUtf8(firstName));
  return card;
}

TEST(CardMergeTest, KeysLeaveOutCaseSpacingAndTheCountryPrefix) {
  // Both +420 and 00420 fall away together with spaces, brackets and hyphens, so "+420 602 111
  // 222" and "(602) 111-222" share a key.
  const struct {
    std::string_view a, b;
    bool same;
  } phones[] = {
      {"+420 602 111 222", "602111222", true},
      {"00420602111222", "602 111 222", true},
      {"+420 602 111 222", "00420 602 111 222", true},
      {"(602) 111-222", "602111222", true},
      {"+421 602 111 222", "602111222", false},  // Slovakia's prefix stays
      {"420602111222", "602111222", false},      // without the plus it is a number of its own
      {"602 111 222", "602 111 223", false},
  };
  for (const auto& c : phones) EXPECT_EQ(PhoneKey(c.a) == PhoneKey(c.b), c.same) << c.a << " / " << c.b;
  EXPECT_EQ(EmailKey("Petr.Cerny@Example.CZ"), EmailKey("petr.cerny@example.cz"));
  EXPECT_NE(EmailKey("petr@example.cz"), EmailKey("petra@example.cz"));
  // Text without digits gives an empty key.
  EXPECT_EQ(PhoneKey("není"), "");
}

TEST(CardMergeTest, TheSamePersonByEmailPhoneOrNamesWithNothingDiffering) {
  const CardMerger merger(kCaptions);
  Card stored = Person("Černý", "Petr");
  stored.phone1.Assign("+420 602 111 222");
  stored.phone2.Assign("541 000 111");
  stored.email.Assign("petr@example.cz");
  stored.city.Assign("Brno");
  // Takes the card by value and returns the changed copy, so each row below is a person plus the
  // one field it is about.
  const auto with = [](Card card, auto set) {
    set(card);
    return card;
  };
  // An e-mail or the 602 number is enough under another name, and in whichever field it stands:
  // the stored phone1 is found through phone2 or a free field. Equal names count only while no
  // filled field disagrees, so a new street passes and a different city does not.
  const struct {
    const char* what;
    Card card;
    bool same;
  } cases[] = {
      {"an e-mail in another letter case, another name",
       with(Person("Černý", "P."), [](Card& c) { c.email.Assign("PETR@Example.cz"); }), true},
      {"the phone without the prefix", with(Person("Černy", ""), [](Card& c) { c.phone2.Assign("602111222"); }), true},
      {"the phone with 00420, in the free field of the third",
       with(Person("X", ""), [](Card& c) { FreeFieldOf(c, 2).Assign("00420602111222"); }), true},
      {"the e-mail in the free field of the second",
       with(Person("X", ""), [](Card& c) { FreeFieldOf(c, 1).Assign("petr@example.cz"); }), true},
      {"the same names and nothing differing",
       with(Person("Černý", "Petr"), [](Card& c) { c.street.Assign("Dlouhá 5"); }), true},
      {"the same names and the same city", with(Person("Černý", "Petr"), [](Card& c) { c.city.Assign("Brno"); }), true},
      {"the same names, another phone", with(Person("Černý", "Petr"), [](Card& c) { c.phone1.Assign("777 000 111"); }),
       false},
      {"the same names, another city", with(Person("Černý", "Petr"), [](Card& c) { c.city.Assign("Praha"); }), false},
      {"the surname alone", Person("Černý", ""), false},
      // A home or office line is shared by the household or the office.
      {"only the landline, another name",
       with(Person("Černá", "Jana"), [](Card& c) { c.phone1.Assign("+420 541 000 111"); }), false},
      {"another first name", Person("Černý", "Pavel"), false},
  };
  SamePersonIndex index(merger);
  index.Add(stored, -1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One card is stored, so the callback can ignore the number it is asked for. Find has to hand
    // back the -1 given to Add, which shows that a negative number is not mistaken for "none".
    const auto found = index.Find(c.card, [&](int32_t) { return stored; });
    EXPECT_EQ(found.has_value(), c.same);
    if (found) {
      EXPECT_EQ(*found, -1);
    }
  }
}

TEST(CardMergeTest, NamesFindTheOneWhoseFieldsAgree) {
  const CardMerger merger(kCaptions);
  std::vector<Card> cards = {Person("Novák", "Jan"), Person("Novák", "Jan")};
  cards[0].city.Assign("Praha");
  cards[1].city.Assign("Brno");
  SamePersonIndex index(merger);
  // The number given to Add is the position in the vector, which is how cardOf finds the card
  // again.
  for (int32_t i = 0; i < 2; ++i) index.Add(cards[static_cast<std::size_t>(i)], i);
  Card fromBrno = Person("Novák", "Jan");
  fromBrno.city.Assign("Brno");
  const auto cardOf = [&](int32_t i) { return cards[static_cast<std::size_t>(i)]; };
  // The names fit both stored cards, and the city settles it: Praha rules out 0 and Brno leaves 1.
  EXPECT_EQ(index.Find(fromBrno, cardOf), 1);
  fromBrno.city.Assign("Ostrava");
  // Ostrava disagrees with both cards, so equal names alone yield no match.
  EXPECT_EQ(index.Find(fromBrno, cardOf), std::nullopt);
}

TEST(CardMergeTest, FillsEmptyFieldsKeepsTheCardsValuesAndReportsTheOthers) {
  const CardMerger merger(kCaptions);
  Card card = Person("Černý", "Petr");
  card.phone1.Assign("+420 602 111 222");
  card.email.Assign("petr@example.cz");
  card.city.Assign("Brno");
  Card other = Person("Černý", "");
  other.phone1.Assign("602111222");  // the same number: nothing to add
  other.phone2.Assign("777 000 111");
  other.email.Assign("petr.cerny@firma.cz");
  other.street.Assign("Dlouhá 5");
  other.city.Assign("Praha");
  FreeFieldOf(other, 0).Assign("ACME");
  FreeFieldOf(other, 2).Assign("608 333 444");
  // New phones and e-mails move on to the next field open to them: 777 000 111 to phone2, 608 333
  // 444 to the free field "Mobil", and the other e-mail to "E-mail 2". The empty first name in the
  // second card neither erases "Petr" nor counts as a conflict.
  const MergedCard merged = merger.Merge(card, other);
  EXPECT_EQ(merged.card.firstName.view(), "Petr");
  EXPECT_EQ(merged.card.street.view(), "Dlouhá 5");
  EXPECT_EQ(merged.card.city.view(), "Brno");
  EXPECT_EQ(merged.card.phone1.view(), "+420 602 111 222");
  EXPECT_EQ(merged.card.phone2.view(), "777 000 111");
  EXPECT_EQ(FreeFieldOf(merged.card, 2).view(), "608 333 444");
  EXPECT_EQ(merged.card.email.view(), "petr@example.cz");
  EXPECT_EQ(FreeFieldOf(merged.card, 1).view(), "petr.cerny@firma.cz");
  EXPECT_EQ(FreeFieldOf(merged.card, 0).view(), "ACME");
  // The city has a single field and both cards fill it, so it is the one conflict; the repeated
  // phone number is none.
  ASSERT_EQ(merged.conflicts.size(), 1u);
  EXPECT_EQ(merged.conflicts[0].field, "Město");
  EXPECT_EQ(merged.conflicts[0].kept, "Brno");
  EXPECT_EQ(merged.conflicts[0].dropped, "Praha");

  // A fourth phone and a third e-mail find no field.
  Card more = Person("Černý", "Petr");
  more.phone1.Assign("731 555 666");
  more.email.Assign("p@jinde.cz");
  // Merging into the result of the first merge matters: its phone and e-mail fields are already
  // full.
  const MergedCard full = merger.Merge(merged.card, more);
  EXPECT_EQ(full.card, merged.card);
  ASSERT_EQ(full.conflicts.size(), 2u);
  EXPECT_EQ(full.conflicts[0].field, "E-mail");
  // Unlike the city above, a dropped e-mail names no kept value. The e-mail is also reported ahead
  // of the phone.
  EXPECT_EQ(full.conflicts[0].kept, "");
  EXPECT_EQ(full.conflicts[0].dropped, "p@jinde.cz");
  EXPECT_EQ(full.conflicts[1].field, "Telefon 1");
  EXPECT_EQ(full.conflicts[1].dropped, "731 555 666");
}

TEST(CardMergeTest, WithoutAFreeFieldForThemTheSecondEmailAndThirdPhoneAreReported) {
  const CardMerger merger(CustomLabels{"Firma"_cp, "Poznámka"_cp, ""_cp});
  Card card = Person("Černý", "Petr");
  card.phone1.Assign("1");
  card.phone2.Assign("2");
  card.email.Assign("a@b.cz");
  // Starting from a copy leaves the phone "3" and the second e-mail as the sole differences, so
  // each of the two conflicts below has one cause.
  Card other = card;
  other.phone1.Assign("3");
  other.email.Assign("c@d.cz");
  const MergedCard merged = merger.Merge(card, other);
  EXPECT_EQ(merged.card, card);
  EXPECT_EQ(merged.conflicts.size(), 2u);
}

}  // namespace
}  // namespace dorano
