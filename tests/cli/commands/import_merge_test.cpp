// The import's merging of the same person's cards: from two sources into one
// card file, within one source, into cards already in the file, and the
// options that turn it off.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/modes.h"
#include "store/caption_file.h"
#include "store/store_rig.h"
#include "support/fixed_calendar.h"
#include "support/temp_dir.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;
using test::CardsOfFileBytes;
using test::FileBytes;
using test::MakeCard;

// The same five people as a phone exports them and as Gmail does.
const std::string kPhone =
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Černý;Petr;;;\r\nTEL;CELL:+420 602 111 222\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Nováková;Jana;;;\r\nTEL;CELL:+420 603 222 333\r\nTEL;HOME:241 000 111\r\n"
    "EMAIL:jana@example.cz\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Dvořák;Karel;;;\r\nEMAIL:karel@example.cz\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Svobodová;Eva;;;\r\nADR;HOME:;;Dlouhá 5;Brno;;60200;\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Procházka;Tomáš;;;\r\nTEL;CELL:777 444 555\r\nEND:VCARD\r\n";
// Each row meets its phone card in a different way. Petr's 00420602111222 is +420 602 111 222
// written with another prefix, Jana's and Karel's e-mails match (Jana's in other letter case), and
// Tomáš's number differs in spacing. Eva shares nothing but her name, as her phone card has
// neither phone nor e-mail.
const std::string kGoogle =
    "Given Name,Family Name,E-mail 1 - Value,E-mail 2 - Value,Phone 1 - Value,Phone 2 - Value\r\n"
    "Petr,Černý,PETR@example.cz,,00420602111222,\r\n"
    "Jana,Nováková,JANA@Example.cz,jana.novakova@firma.cz,608 999 000,731 123 456\r\n"
    "Karel,Dvořák,karel@example.cz,,731 000 222,\r\n"
    "Eva,Svobodová,eva@example.cz,,,\r\n"
    "Tomáš,Procházka,tomas@example.cz,,777444555,\r\n";

// GoogleTest builds a new fixture for each test, so no card file or stream carries over. The tests
// give the same bare names to dir and to the command line, so relative paths have to resolve
// inside dir.
class ImportMergeTest : public testing::Test {
 protected:
  int Run(const std::vector<std::string>& args) {
    // Clearing here means that err holds the messages of the latest run alone; a test that runs
    // twice and then checks err sees just the second run.
    err.str("");
    const auto parsed = ParseCommandLine(args, CommandLineModes());
    // std::get throws when the arguments were not accepted, so a mistyped option fails the test
    // here instead of returning an exit code. The reference points into parsed, which has to stay
    // alive until run returns.
    const auto& accepted = std::get<ParsedArgs>(parsed);
    return accepted.mode->run(accepted, env);
  }
  std::vector<Card> Cards() const { return CardsOfFileBytes(dir.Read("a.krt")); }
  // An empty card file whose free fields take a second e-mail and a third
  // phone.
  void EmptyFile() {
    // Rewriting a.krt with no cards also lets a test call this again to start over. A failed
    // ASSERT below leaves just this helper, not the test that called it.
    dir.Write("a.krt", FileBytes({}));
    ASSERT_EQ(SaveCaptions(posix, "a.krt", {"E-mail 2"_cp, "Mobil"_cp, "Poznámka"_cp}), 0);
  }

  test::TempDir dir;
  PosixFileSystem posix;
  test::FixedDateCalendar calendar;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  // Declared last because members are initialised in declaration order and env is built from the
  // five above it.
  CliEnv env{posix, calendar, in, out, err};
};

// Builds an expected card under the captions set by EmptyFile: email2 goes to custom1 (E-mail 2)
// and phone3 to custom2 (Mobil). The city is converted from UTF-8 to CP852, while the post code,
// phones and e-mails are assigned as given and so should be plain ASCII.
Card Person(std::string_view surname, std::string_view firstName, std::string_view street, std::string_view city,
            std::string_view postCode, std::string_view phone1, std::string_view phone2, std::string_view email,
            std::string_view email2, std::string_view phone3) {
  Card card = MakeCard(surname, firstName, street);
  card.city.Assign(Cp852FromUtf8(city));
  card.postCode.Assign(postCode);
  card.phone1.Assign(phone1);
  card.phone2.Assign(phone2);
  card.email.Assign(email);
  card.custom1.Assign(email2);
  card.custom2.Assign(phone3);
  return card;
}

TEST_F(ImportMergeTest, TheSameFivePeopleFromAPhoneAndGmailAreFiveCards) {
  EmptyFile();
  dir.Write("telefon.vcf", kPhone);
  dir.Write("google.csv", kGoogle);
  ASSERT_EQ(Run({"--import", "telefon.vcf", "a.krt"}), 0) << err.str();
  ASSERT_EQ(Run({"--import", "google.csv", "a.krt"}), 0) << err.str();
  // Jana's card already has two phones, so 608 999 000 takes the Mobil field and 731 123 456 finds
  // no place. That loss is reported, yet the card still counts as merged and the run returns 0.
  EXPECT_EQ(err.str(),
            "dorano: google.csv:2: Černý Petr: sloučeno s kartou Černý Petr\n"
            "dorano: google.csv:3: Nováková Jana: sloučeno s kartou Nováková Jana\n"
            "dorano: google.csv:3: Nováková Jana: Telefon 2: „731 123 456“ nepřevzato, na kartě pro ně není volné "
            "pole\n"
            "dorano: google.csv:4: Dvořák Karel: sloučeno s kartou Dvořák Karel\n"
            "dorano: google.csv:5: Svobodová Eva: sloučeno s kartou Svobodová Eva\n"
            "dorano: google.csv:6: Procházka Tomáš: sloučeno s kartou Procházka Tomáš\n"
            "dorano: načteno 0 karet, sloučeno 5\n");
  EXPECT_EQ(Cards(), (std::vector<Card>{
                         Person("Černý", "Petr", "", "", "", "+420 602 111 222", "", "PETR@example.cz", "", ""),
                         Person("Dvořák", "Karel", "", "", "", "731 000 222", "", "karel@example.cz", "", ""),
                         Person("Nováková", "Jana", "", "", "", "+420 603 222 333", "241 000 111", "jana@example.cz",
                                "jana.novakova@firma.cz", "608 999 000"),
                         Person("Procházka", "Tomáš", "", "", "", "777 444 555", "", "tomas@example.cz", "", ""),
                         Person("Svobodová", "Eva", "Dlouhá 5", "Brno", "60200", "", "", "eva@example.cz", "", ""),
                     }));
  // Once merged, the same sources bring nothing new.
  const std::vector<Card> merged = Cards();
  ASSERT_EQ(Run({"--import", "google.csv", "a.krt"}), 0) << err.str();
  EXPECT_EQ(Cards(), merged);
}

TEST_F(ImportMergeTest, TheSamePersonTwiceInOneSourceIsOneCardAndDryRunNamesEveryCard) {
  EmptyFile();
  dir.Write("b.vcf",
            kPhone + "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Černý;Petr;;;\r\nEMAIL:petr@example.cz\r\nEND:VCARD\r\n");
  const std::string before = dir.Read("a.krt");
  ASSERT_EQ(Run({"--import", "b.vcf", "a.krt", "--dry-run"}), 0);
  // The merge within the source is reported before the list of cards to add, and each card is
  // named by the line of its BEGIN. Six cards read give five to add and one merged.
  EXPECT_EQ(err.str(),
            "dorano: b.vcf:28: Černý Petr: sloučeno s kartou z b.vcf:1\n"
            "dorano: b.vcf:1: Černý Petr: karta by byla přidána\n"
            "dorano: b.vcf:6: Nováková Jana: karta by byla přidána\n"
            "dorano: b.vcf:13: Dvořák Karel: karta by byla přidána\n"
            "dorano: b.vcf:18: Svobodová Eva: karta by byla přidána\n"
            "dorano: b.vcf:23: Procházka Tomáš: karta by byla přidána\n"
            "dorano: načteno 5 karet, sloučeno 1 (--dry-run: nic nezapsáno)\n");
  EXPECT_EQ(dir.Read("a.krt"), before);
  ASSERT_EQ(Run({"--import", "b.vcf", "a.krt"}), 0);
  ASSERT_EQ(Cards().size(), 5u);
  EXPECT_EQ(Cards()[0].email.view(), "petr@example.cz");
}

// A first name that a card of the file lacked moves the card to its place.
TEST_F(ImportMergeTest, ACardOfTheFileGivenItsFirstNameMovesToItsPlace) {
  Card novak = MakeCard("Novák", "");
  novak.email.Assign("novak@example.cz");
  // The Novák without a first name stands before Novák Adam. Once he becomes Novák Jan he belongs
  // after him, so filling the field in place would leave the file out of order.
  dir.Write("a.krt", FileBytes({MakeCard("Adam", "Karel"), novak, MakeCard("Novák", "Adam"), MakeCard("Zeman", "")}));
  ASSERT_EQ(SaveCaptions(posix, "a.krt", {"E-mail 2"_cp, "Mobil"_cp, "Poznámka"_cp}), 0);
  // The three rows end in three ways: Novák Jan merges through an e-mail equal but for case, the
  // bare Zeman equals a card of the file and is skipped, and Zeman Ota, sharing just a surname
  // with a card that has no first name, is added.
  dir.Write("b.csv", "Příjmení;Jméno;E-mail\r\nNovák;Jan;Novak@Example.cz\r\nZeman;;\r\nZeman;Ota;\r\n");
  ASSERT_EQ(Run({"--import", "b.csv", "a.krt"}), 0);
  EXPECT_EQ(err.str(),
            "dorano: b.csv:2: Novák Jan: sloučeno s kartou Novák\n"
            "dorano: b.csv:3: Zeman: karta shodná s kartou v kartotéce nebo dříve v souboru vynechána (duplicitní)\n"
            "dorano: načtena 1 karta, sloučeno 1, přeskočena 1 (duplicitní 1)\n");
  Card jan = MakeCard("Novák", "Jan");
  jan.email.Assign("novak@example.cz");
  EXPECT_EQ(Cards(), (std::vector<Card>{MakeCard("Adam", "Karel"), MakeCard("Novák", "Adam"), jan,
                                        MakeCard("Zeman", ""), MakeCard("Zeman", "Ota")}));
}

TEST_F(ImportMergeTest, NoMergeAndKeepDuplicatesImportAsBefore) {
  dir.Write("telefon.vcf", kPhone);
  dir.Write("google.csv", kGoogle);
  // The summary is that of the second import, since Run clears err: five cards loaded and no word
  // of merging. The count is 5 + 5, as no Gmail card equals a phone card field for field.
  const struct {
    const char* option;
    const char* summary;
    std::size_t cards;
  } cases[] = {
      {"--no-merge", "dorano: načteno 5 karet\n", 10},
      {"--keep-duplicates", "dorano: načteno 5 karet\n", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    EmptyFile();
    ASSERT_EQ(Run({"--import", "telefon.vcf", "a.krt", c.option}), 0);
    ASSERT_EQ(Run({"--import", "google.csv", "a.krt", c.option}), 0);
    EXPECT_EQ(err.str(), c.summary);
    EXPECT_EQ(Cards().size(), c.cards);
  }
  // An equal card is still left out without merging, and kept with
  // --keep-duplicates.
  EmptyFile();
  // The first two rows are equal and the third differs in the case of its e-mail. Without merging
  // the equal row is dropped, leaving 2; keeping duplicates leaves 3; by default the third merges
  // as well, leaving 1.
  dir.Write("dvakrat.csv", "Příjmení;Jméno;E-mail\r\nNovák;Jan;a@b.cz\r\nNovák;Jan;a@b.cz\r\nNovák;Jan;A@b.cz\r\n");
  ASSERT_EQ(Run({"--import", "dvakrat.csv", "a.krt", "--no-merge"}), 0);
  EXPECT_EQ(Cards().size(), 2u);
  EmptyFile();
  ASSERT_EQ(Run({"--import", "dvakrat.csv", "a.krt", "--keep-duplicates"}), 0);
  EXPECT_EQ(Cards().size(), 3u);
  EmptyFile();
  ASSERT_EQ(Run({"--import", "dvakrat.csv", "a.krt"}), 0);
  EXPECT_EQ(Cards().size(), 1u);
}

// The program's own export comes back card for card, whatever its cards
// share: they are distinct as the user keeps them.
TEST_F(ImportMergeTest, TheOwnExportsCardsAreNotMergedWithEachOther) {
  // The two cards share an e-mail and a phone number, written once with +420 and once without, but
  // not a name.
  Card jan = MakeCard("Novák", "Jan");
  jan.phone1.Assign("+420 602 111 222");
  jan.email.Assign("rodina@example.cz");
  Card jana = MakeCard("Nováková", "Jana");
  jana.phone1.Assign("602 111 222");
  jana.email.Assign("rodina@example.cz");
  dir.Write("b.krt", FileBytes({jan, jana}));
  ASSERT_EQ(SaveCaptions(posix, "b.krt", {"Firma"_cp, "Narozeniny"_cp, "Poznámka"_cp}), 0);
  // The element type is std::string rather than auto because the names are joined to literals
  // below, which two char pointers would not allow.
  for (const std::string format : {"vcard", "csv"}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(Run({"--export", format, "b.krt", "--output", "b." + format}), 0);
    // A separate target for each format keeps the second import from meeting the cards of the
    // first.
    const std::string target = "z" + format + ".krt";
    ASSERT_EQ(Run({"--import", "b." + format, target}), 0) << err.str();
    EXPECT_EQ(CardsOfFileBytes(dir.Read(target)), (std::vector<Card>{jan, jana}));
    // Equal cards alone would not show that no merge was reported; the word appears both in the
    // line for a merged card and in the summary.
    EXPECT_EQ(err.str().find("sloučeno"), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace dorano
