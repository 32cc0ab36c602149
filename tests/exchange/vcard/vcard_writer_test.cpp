/*
 * Checks the vCard writer in two ways: against the exact text it should produce, and by reading
 * that text back and converting it to cards again. MakeCard builds cards in the file's own CP852
 * bytes, Written puts them through one writer, and ExpectRoundTrip takes the text through the
 * reader, the captions and ContactToCard to cards that must equal the first ones. Free fields are
 * written twice, as the program's own X-DORANO-FIELD lines and as the standard property their
 * caption suggests, so some tests remove the own lines to see what another program would hand
 * back.
 */
#include "exchange/vcard/vcard_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "exchange/contact/birthday_date.h"
#include "exchange/contact/contact_to_card.h"
#include "exchange/contact/new_file_captions.h"
#include "exchange/vcard/vcard_read_all.h"
#include "exchange/vcard/vcard_uid.h"
#include "support/captions.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using test::Captions;

// A card from UTF-8 texts, in the file's field order.
Card MakeCard(std::initializer_list<std::string_view> fields) {
  Card card;
  auto field = fields.begin();
  // Each call takes one text and moves on, so the order of the Assign statements below decides
  // which field a text lands in. Once the list runs out the remaining fields are empty, so callers
  // can stop at the last one they need.
  const auto next = [&] { return field == fields.end() ? std::string() : Cp852FromUtf8(*field++); };
  card.firstName.Assign(next());
  card.surname.Assign(next());
  card.street.Assign(next());
  card.city.Assign(next());
  card.postCode.Assign(next());
  card.phone1.Assign(next());
  card.phone2.Assign(next());
  card.email.Assign(next());
  card.web.Assign(next());
  card.custom1.Assign(next());
  card.custom2.Assign(next());
  card.custom3.Assign(next());
  return card;
}

std::string Written(const std::vector<Card>& cards, const CustomLabels& captions) {
  std::ostringstream out;
  // One writer serves the whole list because its output depends on earlier cards: the first
  // carries the captions, and equal names are numbered for their UIDs.
  VcardWriter writer(out, captions);
  for (const Card& card : cards) writer.Write(card);
  return out.str();
}

TEST(VcardWriterTest, WritesAVersionThreeCardWithTheFreeFieldsTwice) {
  const CustomLabels captions = Captions("Poznámka", "Firma", "Narozeniny");
  const std::string text =
      Written({MakeCard({"Jan", "Novák", "Dlouhá 5, byt 3", "Praha", "110 00", "+420 1", "+420 2", "jan@example.cz",
                         "http://example.cz/a,b", "a;b\\c", "Akme", "5. 3. 1985"}),
               MakeCard({"", "Suk", "", "", "", "", "", "", "", "", "", "3. 4."})},
              captions);
  // The captions choose the second property: Poznámka gives NOTE, Firma gives ORG and Narozeniny
  // gives BDAY, where "5. 3. 1985" becomes 1985-03-05. Commas and semicolons are escaped in text
  // values but not in the URL.
  EXPECT_EQ(text,
            "BEGIN:VCARD\r\n"
            "VERSION:3.0\r\n"
            "PRODID:-//Dorano//Dorano//CS\r\n"
            "N:Novák;Jan;;;\r\n"
            "FN:Jan Novák\r\n"
            "ADR:;;Dlouhá 5\\, byt 3;Praha;;110 00;\r\n"
            "TEL;TYPE=HOME,VOICE,PREF:+420 1\r\n"
            "TEL;TYPE=HOME,VOICE:+420 2\r\n"
            "EMAIL;TYPE=INTERNET:jan@example.cz\r\n"
            "URL:http://example.cz/a,b\r\n"
            "X-DORANO-FIELD1;X-CAPTION=\"Poznámka\":a\\;b\\\\c\r\n"
            "X-DORANO-FIELD2;X-CAPTION=\"Firma\":Akme\r\n"
            "X-DORANO-FIELD3;X-CAPTION=\"Narozeniny\":5. 3. 1985\r\n"
            "NOTE:a\\;b\\\\c\r\n"
            "ORG:Akme\r\n"
            "BDAY:1985-03-05\r\n"
            "UID:" +
                CardUid("Novák", "Jan", 1) +
                "\r\n"
                "END:VCARD\r\n"
                // Later cards write only the free fields they fill; a
                // birthday without a year names the year it leaves out.
                "BEGIN:VCARD\r\n"
                "VERSION:3.0\r\n"
                "PRODID:-//Dorano//Dorano//CS\r\n"
                "N:Suk;;;;\r\n"
                "FN:Suk\r\n"
                "X-DORANO-FIELD3;X-CAPTION=\"Narozeniny\":3. 4.\r\n"
                "BDAY;X-APPLE-OMIT-YEAR=1604:1604-04-03\r\n"
                "UID:" +
                CardUid("Suk", "", 1) +
                "\r\n"
                "END:VCARD\r\n");
}

TEST(VcardWriterTest, FoldsAt75OctetsOutsideCharactersAndHidesControlBytes) {
  // 40 two-byte letters make an 80-octet value.
  std::string longText;
  // The 80 octets can't fit on one line whatever stands before them, and each letter takes two, so
  // a fold placed by counting octets alone could split one.
  for (int i = 0; i < 40; ++i) longText += "ř";
  Card card = MakeCard({"", "Ř"});
  card.custom1.Assign(Cp852FromUtf8(longText));
  // The literal is split after 7F because the letter b would be read as another hex digit of the
  // escape.
  card.firstName.Assign(
      "a\x01\x1F\x7F"
      "b");
  const std::string text = Written({card}, Captions("Dlouhý popis", "", ""));
  std::istringstream lines(text);
  std::string line;
  std::string unfolded;
  while (std::getline(lines, line)) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    // The limit of 75 excludes the line end: getline took the LF and the CR was removed above. The
    // leading space of a folded line does count.
    EXPECT_LE(line.size(), 75u) << line;
    // A line never begins with a UTF-8 continuation byte.
    if (line[0] == ' ') {
      ASSERT_GT(line.size(), 1u);
      // UTF-8 continuation bytes have 10 as their top two bits, so the mask C0 leaves 80 for them.
      // The byte checked is the second, since the first is the space of the fold.
      EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << line;
      unfolded += line.substr(1);
    } else {
      // Every property gets a line feed in front, so the searches below match whole lines from
      // their start and not text inside another value.
      unfolded += "\n" + line;
    }
  }
  EXPECT_NE(unfolded.find("\nX-DORANO-FIELD1;X-CAPTION=\"Dlouhý popis\":" + longText + "\n"), std::string::npos)
      << unfolded;
  // Each of the three control bytes comes out as one question mark, so the length of the name
  // stays the same.
  EXPECT_NE(unfolded.find("\nN:Ř;a???b;;;\n"), std::string::npos) << unfolded;
}

// The list must not be empty, since the captions are taken from the first contact alone. That
// works because the first card names the captions even of free fields it leaves empty. A failed
// ASSERT leaves this helper, not the test that called it.
void ExpectRoundTrip(const std::vector<Card>& cards, const CustomLabels& captions) {
  const auto read = test::ReadAllVcards(Written(cards, captions));
  ASSERT_EQ(read.result.status, VcardReadStatus::kOk);
  ASSERT_EQ(read.contacts.size(), cards.size());
  EXPECT_TRUE(read.notices.empty());
  std::vector<ContactNotice> captionNotices;
  NewFileCaptions named;
  named.Take(read.contacts[0]);
  const CustomLabels newCaptions = named.Captions(captionNotices);
  EXPECT_EQ(newCaptions, captions);
  EXPECT_TRUE(captionNotices.empty());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const ConvertedContact converted = ContactToCard(read.contacts[i], newCaptions);
    // FAIL returns from the function, so the card is not dereferenced below when the conversion
    // gave none.
    if (!converted.card) FAIL() << i << ": the contact was skipped";
    EXPECT_EQ(*converted.card, cards[i]) << i << ": " << Utf8FromCp852(converted.card->surname);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(converted.notices.empty()) << i << ": " << converted.notices.front().text;
  }
}

TEST(VcardWriterTest, RoundTripGivesBackTheCardsAndCaptions) {
  // The captions are as much under test as the cards: one holds quotes, a semicolon and a caret,
  // which have to survive inside a quoted parameter. The cards leave different fields empty, so an
  // empty field must not come back filled from the property of another.
  ExpectRoundTrip(
      {
          MakeCard({"Jiří", "Dvořák", "Školní 5, 2. patro", "Brno-Líšeň", "628 00", "+420 601 111 222", "543 210 987",
                    "jiri.dvorak@example.cz", "https://example.cz/~jiri?a=1,2;b", "", "klient, stálý", "Řádek; \\ ß"}),
          MakeCard({"", "Akme s.r.o.", "", "", "", "", "", "info@akme.cz"}),
          MakeCard({"Marie Anna", "Nováková-Svobodová", "", "", "", "", "", "", "", "24. 12. 1990", "", ""}),
          MakeCard({"Eva", "Malá", "", "", "", "1", "", "", "", "", "VIP", ""}),
          // A landline before a mobile stays before it.
          MakeCard({"Ota", "Suk", "", "", "", "222 333 444", "+420 602 111 222"}),
      },
      Captions("Narozeniny", "Stav: \"A\";^", "poznámka"));
  // Texts that look like the format's own markup: an "=" at a line end under
  // a caption that reads like an encoding, a backslash in a URL.
  ExpectRoundTrip({MakeCard({"Ota", "Suk", "", "", "", "", "", "", "http://a.cz/x\\n\\,", "a=", "", "=3D"})},
                  Captions("QUOTED-PRINTABLE", "", "ENCODING=b"));
}

std::vector<std::string> LinesStartingWith(const std::string& text, std::string_view start) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Each line loses its CR, so the text must end its lines in CR LF. Folded lines are not joined:
  // a continuation counts as a line of its own beginning with a space. An empty start returns
  // every line.
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(start)) lines.push_back(line.substr(0, line.size() - 1));
  return lines;
}

TEST(VcardWriterTest, TypesEveryPhoneSoThatPeersKeepBoth) {
  const std::string text =
      Written({MakeCard({"Jan", "Novák", "", "", "", "+420 602 111 222", "222 333 444"})}, Captions("", "", ""));
  // PREF marks the first of two phones. Without it the reader would move a mobile ahead of a
  // landline written first, and the two would come back swapped.
  EXPECT_EQ(LinesStartingWith(text, "TEL"),
            (std::vector<std::string>{"TEL;TYPE=CELL,PREF:+420 602 111 222", "TEL;TYPE=HOME,VOICE:222 333 444"}));
  // A card with one phone gets no PREF, even when that phone is in the second field. The mobile is
  // recognised behind the prefix 00421 as well as behind +420.
  EXPECT_EQ(
      LinesStartingWith(
          Written({MakeCard({"Jan", "Novák", "", "", "", "", "00421 905 123 456"})}, Captions("", "", "")), "TEL"),
      std::vector<std::string>{"TEL;TYPE=CELL:00421 905 123 456"});
}

TEST(VcardWriterTest, GivesEachCardAUidThatOnlyItsNamesAndTheirPlaceDecide) {
  const Card jan = MakeCard({"Jan", "Novák", "", "Praha"});
  const Card janAgain = MakeCard({"Jan", "Novák", "", "Brno"});
  const Card eva = MakeCard({"Eva", "Malá"});
  const auto uids = [](const std::vector<Card>& cards) {
    // A UID line is 4 + 45 = 49 octets long, so it is never folded and one line holds all of it.
    return LinesStartingWith(Written(cards, Captions("", "", "")), "UID:");
  };
  const std::vector<std::string> first = uids({eva, jan, janAgain});
  ASSERT_EQ(first.size(), 3u);
  // The two cards named Jan Novák differ in city alone, which doesn't enter the UID. Their place
  // among equal names, 1 and 2, tells them apart.
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
  // An edit of another field keeps it; so does a card put before it. The
  // second card of equal names is the second in the file's order.
  Card evaEdited = eva;
  evaEdited.phone1.Assign("777 000 111");
  // Ota Adam's expected UID comes from writing that card alone, which shows that cards of other
  // names don't affect it.
  EXPECT_EQ(uids({evaEdited, MakeCard({"Ota", "Adam"}), jan, janAgain}),
            (std::vector<std::string>{first[0], uids({MakeCard({"Ota", "Adam"})})[0], first[1], first[2]}));
  // A changed name is another contact.
  Card renamed = eva;
  renamed.surname.Assign("Malá-Nová");
  EXPECT_NE(uids({renamed})[0], first[0]);
}

TEST(VcardWriterTest, ABirthdayWithoutAYearIsReadBackWithout) {
  // Read back from BDAY alone, as another program that drops the own fields
  // would hand it back.
  for (const auto& [field, expected] :
       {std::pair{"24. 12.", BirthdayDate{24, 12, std::nullopt}},
        std::pair{"29. 2.", BirthdayDate{29, 2, std::nullopt}}, std::pair{"1. 1. 1604", BirthdayDate{1, 1, 1604}}}) {
    // "1. 1. 1604" is the counterpart to the cases without a year: a birthday really in 1604 must
    // not be taken for the year that only fills the gap.
    const std::string text =
        Written({MakeCard({"Eva", "Malá", "", "", "", "", "", "", "", field})}, Captions("Narozeniny", "", ""));
    std::string bdayOnly;
    for (const std::string& line : LinesStartingWith(text, ""))
      if (!line.starts_with("X-DORANO-FIELD")) bdayOnly += line + "\r\n";
    // With the own field gone, BDAY and its parameter are all that tells whether there was a year.
    const auto read = test::ReadAllVcards(bdayOnly);
    ASSERT_EQ(read.contacts.size(), 1u) << bdayOnly;
    EXPECT_EQ(ParseExchangedBirthday(read.contacts[0].birthday), expected) << field << "\n" << bdayOnly;
  }
}

TEST(VcardWriterTest, WritesEveryClaimedFreeFieldAsItsPropertyForOthers) {
  const CustomLabels captions = Captions("Titul", "Přezdívka", "Skupina");
  const Card card = MakeCard(
      {"Jana", "Nováková", "", "", "", "", "", "", "", "doc. Mgr., Ph.D., MBA", "Janička", "rodina, škola; kroužek"});
  const std::string text = Written({card}, captions);
  // "doc. Mgr." goes before the name and "Ph.D., MBA" after it, into N's fourth and fifth parts.
  // The comma between the last two separates values and so isn't escaped.
  EXPECT_EQ(LinesStartingWith(text, "N:"), std::vector<std::string>{"N:Nováková;Jana;;doc. Mgr.;Ph.D.,MBA"});
  EXPECT_EQ(LinesStartingWith(text, "NICKNAME:"), std::vector<std::string>{"NICKNAME:Janička"});
  // The comma in the field separates two categories, while the semicolon belongs to the second one
  // and is escaped.
  EXPECT_EQ(LinesStartingWith(text, "CATEGORIES:"), std::vector<std::string>{"CATEGORIES:rodina,škola\\; kroužek"});
  // Own fields and properties both state the same values here, and reading them together must not
  // double any or bring a notice.
  ExpectRoundTrip({card}, captions);

  // Another program keeps the properties, not the own fields: read back from
  // them alone into a file of these captions, the card is the same.
  const auto fromProperties = [&](const Card& written, const CustomLabels& fileCaptions) {
    // The filter goes by physical line, so a folded own field would leave its continuation behind
    // to be joined to the property before it. The texts used here are short enough not to fold.
    std::string others;
    for (const std::string& line : LinesStartingWith(Written({written}, fileCaptions), ""))
      if (!line.starts_with("X-DORANO-FIELD")) others += line + "\r\n";
    const auto read = test::ReadAllVcards(others);
    EXPECT_EQ(read.contacts.size(), 1u) << others;
    // Without a contact an empty result is returned, and the caller's ASSERT_TRUE then stops the
    // test. An ASSERT can't be used inside this lambda, because it returns a value.
    return read.contacts.empty() ? ConvertedContact{} : ContactToCard(read.contacts[0], fileCaptions);
  };
  // The later pairs cover captions that name a further value of a kind the card already has, such
  // as a second e-mail or a third phone. Each must return to its free field and not displace the
  // phones and e-mail in the fixed fields. In the last pair "602 111 222" stays under Mobil
  // although the first phone is a mobile too.
  for (const auto& [fileCaptions, written] :
       {std::pair{captions, card},
        std::pair{Captions("Funkce", "E-mail 2", "Telefon 3"),
                  MakeCard({"Ota", "Suk", "", "", "", "1", "2", "ota@a.cz", "", "ředitel", "ota@b.cz", "777 000 111"})},
        std::pair{Captions("Výročí", "Země", "Mobil"),
                  MakeCard({"Eva", "Malá", "Dlouhá 5", "Praha", "110 00", "602 000 111", "222 333 444", "", "",
                            "15. 6. 2010", "Česko", "602 111 222"})}}) {
    const ConvertedContact converted = fromProperties(written, fileCaptions);
    ASSERT_TRUE(converted.card);
    EXPECT_EQ(*converted.card, written) << Utf8FromCp852(written.surname);
    EXPECT_TRUE(converted.notices.empty()) << converted.notices.front().text;
  }
}

}  // namespace
}  // namespace dorano
