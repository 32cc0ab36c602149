// The import's report lines: a notice about a card names it, "Surname First"
// as the card will have it, after the place; one about no card (a line
// between the cards, a card left out whole, the source as a whole) does
// not. Each is one line, whatever the source holds.
#include "cli/commands/import_reporter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/mode_rig.h"

namespace dorano {
namespace {

TEST(ImportReporterTest, ANoticeAboutACardNamesItAfterThePlace) {
  const struct {
    long line;
    const char* text;
    const char* card;
    const char* expected;
  } cases[] = {
      {118, "třetí telefon nepřevzat: +420 602 111 222", "Novák Jan",
       "dorano: telefon.vcf:118: Novák Jan: třetí telefon nepřevzat: +420 602 111 222\n"},
      {3, "řádek mimo záznam vCard vynechán", "", "dorano: telefon.vcf:3: řádek mimo záznam vCard vynechán\n"},
      {0, "soubor je prázdný", "", "dorano: telefon.vcf: soubor je prázdný\n"},
      {0, "nepřevzato: IMPP „a“", "Suk", "dorano: telefon.vcf: Suk: nepřevzato: IMPP „a“\n"},
      {7, "nepřevzato: X „a\nb“", "Nov\x1B[2Ják\nJan",
       "dorano: telefon.vcf:7: Nov\\x1b[2Ják\\x0aJan: nepřevzato: X „a\\x0ab“\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    Reporter(err, "telefon.vcf").Line(c.line, c.text, c.card);
    EXPECT_EQ(err.str(), c.expected) << c.text;
  }
}

// The names come from the cards as they are made: the surname a company's
// card takes from its organisation, a name cut to its field.
TEST(ImportReporterTest, AnImportNamesTheCardOfEachNoticeAndNoneElse) {
  test::ModeRig rig;
  rig.WriteCards("a.krt", {test::ModeRig::Person("Dvořák", "Antonín")});
  rig.WriteCaptions("a.krt", {"Firma", "Narozeniny", "Poznámka"});
  rig.dir.Write("b.vcf",
                "mezi kartami\r\n"
                "BEGIN:VCARD\r\nN:Novák;Jan;;;\r\nTEL:1\r\nTEL:2\r\nTEL:+420 602 111 222\r\n"
                "ADR:;;Dlouhá 1\\nDvůr;Praha;;;\r\nADR:;;Krátká 2\\nZahrada;Brno;;;\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nTEL:5\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nORG:Akme\r\nIMPP:xmpp:akme@example.cz\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nN:" +
                    std::string(35, 'x') + ";Eva;;;\r\nEND:VCARD\r\n" +
                    "BEGIN:VCARD\r\nN:Dvořák;Antonín;;;\r\nEND:VCARD\r\n");
  const test::ModeRun run = rig.Run({"--import", "b.vcf", "a.krt"});
  EXPECT_EQ(run.status, 0);
  const std::string cut(30, 'x');
  EXPECT_EQ(run.err,
            "dorano: b.vcf:1: řádek mimo záznam vCard vynechán\n"
            "dorano: b.vcf:2: Novák Jan: třetí telefon nepřevzat: +420 602 111 222\n"
            "dorano: b.vcf:2: Novák Jan: druhá adresa nepřevzata: Krátká 2\\x0aZahrada, Brno\n"
            "dorano: b.vcf:10: záznam bez jména, firmy i e-mailu vynechán\n"
            "dorano: b.vcf:13: Akme: nepřevzato: IMPP „xmpp:akme@example.cz“\n"
            "dorano: b.vcf:17: " +
                cut + " Eva: pole Příjmení zkráceno na 30 znaků: „" + cut +
                "“\n"
                "dorano: b.vcf:20: Dvořák Antonín: karta shodná s kartou v kartotéce nebo dříve v souboru vynechána "
                "(duplicitní)\n"
                "dorano: načteny 3 karty, přeskočeny 2 (duplicitní 1, prázdné 1), zkráceno 1 pole\n");
}

}  // namespace
}  // namespace dorano
