#include "exchange/contact/contact_to_card.h"

#include <gtest/gtest.h>

#include "support/captions.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using test::Captions;

// With these captions the organisation goes to custom1, the birthday to custom2 and the note to
// custom3.
const CustomLabels kStandard = Captions("Firma", "Narozeniny", "Poznámka");

// The line is checked with EXPECT, so a wrong one fails the test but the texts are still all
// returned for the comparison that follows.
std::vector<std::string> Texts(const std::vector<ContactNotice>& notices, long line) {
  std::vector<std::string> texts;
  for (const auto& n : notices) {
    EXPECT_EQ(n.line, line) << n.text;
    texts.push_back(n.text);
  }
  return texts;
}

std::string U(std::string_view cp852) { return Utf8FromCp852(cp852); }

Contact Named(std::string surname, std::string firstName) {
  Contact contact;
  contact.line = 12;
  contact.surname = std::move(surname);
  contact.firstName = std::move(firstName);
  return contact;
}

TEST(ContactToCardTest, MapsEveryValueToItsField) {
  Contact contact = Named("Svobodová", "Marie Anna");
  contact.organisation = "Akme s.r.o.";
  contact.addresses = {{"Na Příkopě 1, 2. patro", "Praha 1", "110 00", "", ""},
                       {"Dlouhá 12", "Brno", "602 00", "", ""}};
  contact.phones = {"+420 1", "+420 2", "+420 3", "+420 4"};
  contact.emails = {"marie@akme.cz", "x@y.cz"};
  contact.webs = {"http://akme.cz", "http://b.cz"};
  contact.birthday = "1985-03-05";
  contact.note = "Řádek 1\r\nŘádek 2";
  contact.notices = {{14, "z čtečky"}};
  // The captions stand in another order than in kStandard, and one is in capitals, so the fields
  // must be filled by caption and not by position.
  const ConvertedContact converted = ContactToCard(contact, Captions("Poznámka", "Firma", "NAROZENINY"));
  if (!converted.card) FAIL() << "the contact was skipped";
  const Card& card = *converted.card;
  EXPECT_EQ(U(card.surname), "Svobodová");
  EXPECT_EQ(U(card.firstName), "Marie Anna");
  EXPECT_EQ(U(card.street), "Na Příkopě 1, 2. patro");
  EXPECT_EQ(U(card.city), "Praha 1");
  EXPECT_EQ(U(card.postCode), "110 00");
  EXPECT_EQ(U(card.phone1), "+420 1");
  EXPECT_EQ(U(card.phone2), "+420 2");
  EXPECT_EQ(U(card.email), "marie@akme.cz");
  EXPECT_EQ(U(card.web), "http://akme.cz");
  // The carriage return and the line feed each become a space, hence two between the words.
  EXPECT_EQ(U(card.custom1), "Řádek 1  Řádek 2");
  EXPECT_EQ(U(card.custom2), "Akme s.r.o.");
  EXPECT_EQ(U(card.custom3), "5. 3. 1985");
  // Guards both the access to the first notice and the begin() + 1 below, which need at least one
  // element.
  ASSERT_FALSE(converted.notices.empty());
  EXPECT_EQ(converted.notices[0].line, 14);
  // No caption here claims a third phone or a second e-mail, so each surplus value gets a notice
  // of its own, in the order phones, e-mails, addresses, webs.
  EXPECT_EQ(Texts({converted.notices.begin() + 1, converted.notices.end()}, 12),
            (std::vector<std::string>{
                "třetí telefon nepřevzat: +420 3", "čtvrtý telefon nepřevzat: +420 4", "druhý e-mail nepřevzat: x@y.cz",
                "druhá adresa nepřevzata: Dlouhá 12, 602 00, Brno", "druhá adresa WWW nepřevzata: http://b.cz"}));
}

TEST(ContactToCardTest, FindsASurnameOrSkipsTheContact) {
  // Without a name the organisation serves as the surname and still fills its free field, and
  // nothing is reported because nothing was lost.
  Contact company;
  company.line = 3;
  company.organisation = "Akme";
  const auto fromCompany = ContactToCard(company, kStandard);
  if (!fromCompany.card) FAIL() << "the contact was skipped";
  EXPECT_EQ(U(fromCompany.card->surname), "Akme");
  EXPECT_EQ(U(fromCompany.card->custom1), "Akme");
  EXPECT_TRUE(fromCompany.notices.empty());

  Contact mailOnly;
  mailOnly.line = 3;
  mailOnly.emails = {"jan.novak@example.cz"};
  const auto fromMail = ContactToCard(mailOnly, kStandard);
  if (!fromMail.card) FAIL() << "the contact was skipped";
  // The part of the address before the @ becomes the surname. Unlike the organisation, this
  // substitute is reported.
  EXPECT_EQ(U(fromMail.card->surname), "jan.novak");
  EXPECT_EQ(U(fromMail.card->email), "jan.novak@example.cz");
  EXPECT_EQ(Texts(fromMail.notices, 3),
            std::vector<std::string>{"záznam bez jména: příjmení převzato z e-mailu jan.novak@example.cz"});

  // A phone number is no source for a surname, so no card results and the one notice says why.
  Contact nothing;
  nothing.line = 3;
  nothing.phones = {"123"};
  const auto skipped = ContactToCard(nothing, kStandard);
  EXPECT_FALSE(skipped.card);
  EXPECT_EQ(Texts(skipped.notices, 3), std::vector<std::string>{"záznam bez jména, firmy i e-mailu vynechán"});

  // A first name alone is the surname (the list is sorted and shown by
  // surname), and the e-mail does not replace it; so is a first name whose
  // surname nothing survives of.
  for (const std::string surname : {"", "\u2060"}) {
    // The second surname, U+2060, is an invisible character that leaves nothing behind in CP852,
    // so both rounds must end alike: "Eva" moves to the surname and the first name is left empty.
    Contact firstOnly = Named(surname, "Eva");
    firstOnly.emails = {"eva@example.cz"};
    const auto eva = ContactToCard(firstOnly, kStandard);
    if (!eva.card) FAIL() << "the contact was skipped";
    EXPECT_EQ(U(eva.card->surname), "Eva");
    EXPECT_EQ(U(eva.card->firstName), "");
    EXPECT_TRUE(eva.notices.empty());
  }

  // A name nothing of which survives the code page is no name.
  Contact marksOnly = Named("\xCC\x8C", "");
  marksOnly.line = 3;
  marksOnly.organisation = "Akme";
  const auto fromMarks = ContactToCard(marksOnly, kStandard);
  if (!fromMarks.card) FAIL() << "the contact was skipped";
  // The surname was a lone combining caron, the bytes CC 8C in UTF-8. Once it is dropped the name
  // counts as missing and the organisation steps in, but the dropped mark is still reported.
  EXPECT_EQ(U(fromMarks.card->surname), "Akme");
  EXPECT_EQ(Texts(fromMarks.notices, 3),
            std::vector<std::string>{"diakritické znaménko U+030C vynecháno v poli Příjmení"});
}

TEST(ContactToCardTest, ReportsEveryCutAndReplacementByField) {
  // The limits show in the results: 30 characters for the surname, 6 for the post code and 20 for
  // a phone. "Željko" and "Moskevská" pass without a notice because CP852 has their letters.
  Contact contact = Named("Hohenzollern-Sigmaringen-Wittelsbach", "Željko");
  contact.addresses = {{"Moskevská", "Москва", "1234567", "", ""}};
  contact.phones = {"+420 123 456 789 000 111"};
  const auto converted = ContactToCard(contact, kStandard);
  if (!converted.card) FAIL() << "the contact was skipped";
  EXPECT_EQ(U(converted.card->surname), "Hohenzollern-Sigmaringen-Witte");
  // The six Cyrillic letters have no place in CP852; each turns into a question mark and is named
  // in its own notice below.
  EXPECT_EQ(U(converted.card->city), "??????");
  EXPECT_EQ(U(converted.card->postCode), "123456");
  const auto texts = Texts(converted.notices, 12);
  const std::vector<std::string> expected = {
      "pole Příjmení zkráceno na 30 znaků: „Hohenzollern-Sigmaringen-Witte“",
      "znak „М“ (U+041C) nahrazen „?“ v poli Město",
      "znak „о“ (U+043E) nahrazen „?“ v poli Město",
      "znak „с“ (U+0441) nahrazen „?“ v poli Město",
      "znak „к“ (U+043A) nahrazen „?“ v poli Město",
      "znak „в“ (U+0432) nahrazen „?“ v poli Město",
      "znak „а“ (U+0430) nahrazen „?“ v poli Město",
      "pole PSČ zkráceno na 6 znaků: „123456“",
      "pole Telefon 1 zkráceno na 20 znaků: „+420 123 456 789 000“",
  };
  EXPECT_EQ(texts, expected);
}

TEST(ContactToCardTest, FillsFreeFieldsByCaptionOrFromTheProgramsOwnFields) {
  Contact contact = Named("Novák", "Jan");
  contact.organisation = "Akme";
  contact.birthday = "--0412";
  contact.note = "pozor";
  // Captions with other words leave the values out, and say so.
  const auto unclaimed = ContactToCard(contact, Captions("Mobil", "", "Vlastní 3"));
  if (!unclaimed.card) FAIL() << "the contact was skipped";
  EXPECT_TRUE(unclaimed.card->custom1.empty() && unclaimed.card->custom2.empty() && unclaimed.card->custom3.empty());
  EXPECT_EQ(Texts(unclaimed.notices, 12),
            (std::vector<std::string>{"firma nepřevzata (žádné volné pole Firma): Akme",
                                      "datum narození nepřevzato (žádné volné pole Narozeniny): 12. 4.",
                                      "poznámka nepřevzata (žádné volné pole Poznámka): pozor"}));

  // A date that cannot be read leaves its field empty and is quoted in the notice as it came. The
  // organisation and the note find their fields, so nothing else is reported.
  contact.birthday = "loni";
  const auto badDate = ContactToCard(contact, kStandard);
  if (!badDate.card) FAIL() << "the contact was skipped";
  EXPECT_TRUE(badDate.card->custom2.empty());
  EXPECT_EQ(Texts(badDate.notices, 12), std::vector<std::string>{"datum narození „loni“ nelze přečíst, vynecháno"});

  // The program's own fields without captions keep their places and take
  // their places' roles: the organisation and the note are theirs, and only
  // the birthday is left to the property.
  contact.freeFields = {std::string("první"), std::nullopt, std::string("x")};
  contact.birthday = "1985-04-12";
  const auto own = ContactToCard(contact, kStandard);
  if (!own.card) FAIL() << "the contact was skipped";
  EXPECT_EQ(U(own.card->custom1), "první");
  EXPECT_EQ(U(own.card->custom2), "12. 4. 1985");
  EXPECT_EQ(U(own.card->custom3), "x");
  EXPECT_TRUE(own.notices.empty());
}

// The program's own free fields, as captioned in the file they were exported
// from, go to the fields of the same captions in this one.
TEST(ContactToCardTest, OwnFreeFieldsGoToTheFieldsOfTheirCaptions) {
  using Own = std::array<std::optional<std::string>, 3>;
  // Own values look for a field of the same caption, ignoring case and accents, and failing that
  // for one of the same role: "Mobil" finds "Telefon 3". What finds neither is listed under its
  // own caption, as "Pes „Alík“", and an empty value is dropped in silence. When two own fields
  // compete for one place, the later value "Rex" stays and the earlier is reported.
  const struct {
    const char* what;
    // The captions of the file being written to.
    CustomLabels captions;
    // The captions of the file the contact was exported from; nullopt stands for a caption the
    // contact does not carry.
    Own ownCaptions;
    Own ownValues;
    // The expected contents of the three free fields of the card, in the order of the file's
    // captions.
    std::array<const char*, 3> fields;
    // Notices about single properties come first, and the collected "nepřevzato" line closes the
    // list.
    std::vector<std::string> notices;
  } cases[] = {
      {"captions in another order, in another letter case and without accents",
       Captions("Pes", "Firma", "Poznámka"),
       {"FIRMA", "poznamka", "pes"},
       {"Akme", "pozor", "Alík"},
       {"Alík", "Akme", "pozor"},
       {"třetí telefon nepřevzat: 777 111 222",
        "datum narození nepřevzato (žádné volné pole Narozeniny): 12. 4. 1985"}},
      {"a caption the file lacks, of a role it has a field for",
       Captions("", "Telefon 3", ""),
       {"Mobil", std::nullopt, std::nullopt},
       {"777 111 222", std::nullopt, std::nullopt},
       {"", "777 111 222", ""},
       {"firma nepřevzata (žádné volné pole Firma): Akme",
        "datum narození nepřevzato (žádné volné pole Narozeniny): 12. 4. 1985",
        "poznámka nepřevzata (žádné volné pole Poznámka): pozor"}},
      {"a caption the file lacks and no role",
       Captions("Firma", "Narozeniny", "Poznámka"),
       {"Pes", "Firma", std::nullopt},
       {"Alík", "Akme", std::nullopt},
       {"Akme", "12. 4. 1985", "pozor"},
       {"třetí telefon nepřevzat: 777 111 222", "nepřevzato: Pes „Alík“"}},
      {"an own field of a role without a field: its property is not reported again",
       Captions("Pes", "", ""),
       {"Pes", "Firma", "Telefon 3"},
       {"Alík", "Akme", "777 111 222"},
       {"Alík", "", ""},
       {"datum narození nepřevzato (žádné volné pole Narozeniny): 12. 4. 1985",
        "poznámka nepřevzata (žádné volné pole Poznámka): pozor", "nepřevzato: Firma „Akme“, Telefon 3 „777 111 222“"}},
      {"two own fields of one caption, the file has one field of it",
       Captions("", "Pes", ""),
       {"Pes", "Pes", std::nullopt},
       {"Alík", "Rex", std::nullopt},
       {"", "Rex", ""},
       {"třetí telefon nepřevzat: 777 111 222", "firma nepřevzata (žádné volné pole Firma): Akme",
        "datum narození nepřevzato (žádné volné pole Narozeniny): 12. 4. 1985",
        "poznámka nepřevzata (žádné volné pole Poznámka): pozor", "nepřevzato: Pes „Alík“"}},
      {"an empty own field that finds no place",
       Captions("Firma", "", ""),
       {"Pes", std::nullopt, std::nullopt},
       {"", std::nullopt, std::nullopt},
       {"Akme", "", ""},
       {"třetí telefon nepřevzat: 777 111 222", "datum narození nepřevzato (žádné volné pole Narozeniny): 12. 4. 1985",
        "poznámka nepřevzata (žádné volné pole Poznámka): pozor"}},
  };
  for (const auto& c : cases) {
    // The contact has the same properties in each case, so the differences between the rows come
    // from the captions and the own values alone.
    Contact contact = Named("Novák", "Jan");
    contact.organisation = "Akme";
    contact.birthday = "1985-04-12";
    contact.note = "pozor";
    // The first two numbers fill the fixed phone fields, which leaves the third to depend on a
    // caption.
    contact.phones = {"1", "2", "777 111 222"};
    contact.freeFieldCaptions = c.ownCaptions;
    contact.freeFields = c.ownValues;
    const ConvertedContact converted = ContactToCard(contact, c.captions);
    // Stops the test before the loop below would dereference a missing card.
    ASSERT_TRUE(converted.card) << c.what;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(U(FreeFieldOf(*converted.card, i).view()), c.fields[i]) << c.what;
    EXPECT_EQ(Texts(converted.notices, 12), c.notices) << c.what;
  }
}

// Into a new file, whose captions came from an earlier contact, a contact
// whose own fields are captioned otherwise says so, and its fields are
// placed by their captions all the same.
TEST(ContactToCardTest, OwnCaptionsThatDisagreeWithANewFilesAreToldOf) {
  // Without an organisation, phones or a birthday in its properties, the contact gives no cause
  // for any notice but the one about the captions.
  Contact contact = Named("Novák", "Jan");
  contact.freeFieldCaptions = {"Pes", "Firma", ""};
  contact.freeFields = {"Alík", "Akme", ""};
  std::vector<ContactNotice> notices;
  Card card;
  // The second argument marks the file as new. "Alík" still follows its caption "Pes" to the
  // second field, and "Akme" follows "Firma" to the first.
  ASSERT_TRUE(ContactConverter(Captions("Firma", "Pes", ""), true).Convert(contact, card, notices));
  EXPECT_EQ(U(card.custom1), "Akme");
  EXPECT_EQ(U(card.custom2), "Alík");
  ASSERT_EQ(notices.size(), 1u);
  // Names the fields that differ, by number, with the contact's caption before the file's. The
  // third field is empty on both sides and is not mentioned.
  EXPECT_EQ(notices[0].text,
            "vlastní pole popsána jinak než v nové kartotéce: 1 „Pes“ místo „Firma“, 2 „Firma“ místo „Pes“; "
            "pole zařazena podle popisů");
  EXPECT_EQ(notices[0].kind, NoticeKind::kCaptionsDisagree);
  // An existing file's captions are the user's: nothing to tell.
  notices.clear();
  ASSERT_TRUE(ContactConverter(Captions("Firma", "Pes", "")).Convert(contact, card, notices));
  EXPECT_TRUE(notices.empty());
}

// Offers a value for each caption in the table below, including a second e-mail and a third phone,
// since the first ones go to fixed fields. It leaves out the organisation, birthday, note and
// region, so a test that wants one of them adds it.
Contact WithEveryClaimedValue() {
  Contact contact = Named("Nováková", "Jana");
  contact.titles = "Mgr., Ph.D.";
  contact.nickname = "Janička";
  contact.jobTitle = "ředitelka";
  contact.anniversary = "2010-06-15";
  contact.categories = "rodina, škola";
  contact.emails = {"jana@example.cz", "jana@skola.cz"};
  contact.phones = {"1", "2", "+420 602 111 222"};
  contact.addresses = {{"Dlouhá 5", "Praha", "110 00", "", "Česko"}};
  return contact;
}

TEST(ContactToCardTest, FreeFieldsTakeTheValuesTheirCaptionsClaim) {
  // Captions match without regard to case or accents, so "PREZDIVKA" works like "Přezdívka", and
  // "Mobil" and "Telefon 3" both claim the third phone. The anniversary is stored as 2010-06-15
  // and must arrive in the Czech form.
  const struct {
    const char* caption;
    const char* value;
  } cases[] = {
      {"Titul", "Mgr., Ph.D."},
      {"titul", "Mgr., Ph.D."},
      {"Přezdívka", "Janička"},
      {"PREZDIVKA", "Janička"},
      {"Funkce", "ředitelka"},
      {"E-mail 2", "jana@skola.cz"},
      {"Telefon 3", "+420 602 111 222"},
      {"Mobil", "+420 602 111 222"},
      {"Výročí", "15. 6. 2010"},
      {"Skupina", "rodina, škola"},
      {"Země", "Česko"},
  };
  for (const auto& c : cases) {
    // Just the middle field has a caption, so a value found in custom2 was put there by that
    // caption.
    const ConvertedContact converted = ContactToCard(WithEveryClaimedValue(), Captions("", c.caption, ""));
    ASSERT_TRUE(converted.card) << c.caption;
    EXPECT_EQ(U(converted.card->custom2), c.value) << c.caption;
    // What the field took is named nowhere in the report.
    for (const ContactNotice& notice : converted.notices)
      EXPECT_EQ(notice.text.find(c.value), std::string::npos) << c.caption << ": " << notice.text;
  }
}

TEST(ContactToCardTest, NamesEveryValueWithoutAPlaceInOneLine) {
  Contact contact = WithEveryClaimedValue();
  contact.addresses[0].region = "Středočeský";
  // The line break inside the second value has to become a space, because the notice must stay on
  // one line.
  contact.unmapped = {{"IMPP", "xmpp:jana@example.cz"}, {"X-ANDROID-CUSTOM", "vnd.android\nx"}};
  // The caption takes the nickname, which is therefore absent from the list of values without a
  // place.
  const ConvertedContact converted = ContactToCard(contact, Captions("Přezdívka", "", ""));
  if (!converted.card) FAIL() << "the contact was skipped";
  EXPECT_EQ(U(converted.card->custom1), "Janička");
  // The third phone and the second e-mail keep notices of their own. The closing line starts with
  // the unmapped values, goes on with the region, and ends with the values a caption could have
  // claimed, each named by that caption.
  EXPECT_EQ(Texts(converted.notices, 12),
            (std::vector<std::string>{
                "třetí telefon nepřevzat: +420 602 111 222",
                "druhý e-mail nepřevzat: jana@skola.cz",
                "nepřevzato: IMPP „xmpp:jana@example.cz“, X-ANDROID-CUSTOM „vnd.android x“, kraj „Středočeský“, "
                "Titul „Mgr., Ph.D.“, Funkce „ředitelka“, Výročí „15. 6. 2010“, Skupina „rodina, škola“, Země „Česko“",
            }));
  // The program's own export carries its free fields: only what has no place
  // at all is reported.
  Contact own = Named("Suk", "Ota");
  // One own free field is enough for the contact to count as the program's export, so the nickname
  // gets no notice although it was set; IMPP is still reported.
  own.freeFields[0] = "x";
  own.nickname = "Ota";
  own.unmapped = {{"IMPP", "a"}};
  EXPECT_EQ(Texts(ContactToCard(own, Captions("Přezdívka", "", "")).notices, 12),
            std::vector<std::string>{"nepřevzato: IMPP „a“"});
}

}  // namespace
}  // namespace dorano
