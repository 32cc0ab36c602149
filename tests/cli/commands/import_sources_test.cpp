// The import's sources besides one vCard or CSV file: abook's own address
// book, named by --from or told by its first lines, and a folder of one vCard
// per contact, read file by file in name order.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/modes.h"
#include "platform/file_system.h"
#include "store/store_rig.h"
#include "support/fixed_calendar.h"
#include "support/temp_dir.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using test::CardsOfFileBytes;
using test::MakeCard;

class ImportSourcesTest : public testing::Test {
 protected:
  int Run(const std::vector<std::string>& args) {
    err.str("");
    const auto parsed = ParseCommandLine(args, CommandLineModes());
    const auto& accepted = std::get<ParsedArgs>(parsed);
    return accepted.mode->run(accepted, env);
  }
  std::vector<Card> Cards(const std::string& name) const { return CardsOfFileBytes(dir.Read(name)); }

  test::TempDir dir;
  PosixFileSystem fs;
  test::FixedDateCalendar calendar;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CliEnv env{fs, calendar, in, out, err};
};

constexpr char kBook[] =
    "# abook addressbook file\n\n[format]\nprogram=abook\nversion=0.6.1\n\n\n"
    "[0]\nname=Jan Novák\nemail=jan@example.cz,jan@firma.cz\nphone=222 333 444\nmobile=602 111 222\n"
    "workphone=211 000 000\ncustom2=modrá\n\n"
    "[1]\nname=Šárka Černá\nemail=sarka@example.cz\n";

TEST_F(ImportSourcesTest, AbooksBookIsReadByItsFirstLinesOrByFrom) {
  Card novak = MakeCard("Novák", "Jan");
  novak.phone1.Assign("602 111 222");
  novak.phone2.Assign("222 333 444");
  novak.email.Assign("jan@example.cz");
  Card cerna = MakeCard("Černá", "Šárka");
  cerna.email.Assign("sarka@example.cz");
  // The notices name the line of the person's section.
  const auto reports = [](int line) {
    const std::string at = "dorano: addressbook:" + std::to_string(line) + ": Novák Jan: ";
    return at + "třetí telefon nepřevzat: 211 000 000\n" + at + "druhý e-mail nepřevzat: jan@firma.cz\n" + at +
           "nepřevzato: custom2 „modrá“\n" + "dorano: načteny 2 karty\n";
  };
  const std::string book = kBook;
  for (const int header : {0, 1}) {
    SCOPED_TRACE(header);
    // Without the header line the [format] section tells it.
    dir.Write("addressbook", book.substr(header ? 0 : book.find('\n') + 1));
    EXPECT_EQ(Run({"--import", "addressbook", "a.krt"}), 0);
    EXPECT_EQ(err.str(), reports(header ? 8 : 7));
    EXPECT_EQ(Cards("a.krt"), (std::vector<Card>{cerna, novak}));
    ASSERT_EQ(unlink("a.krt"), 0);
    ASSERT_EQ(unlink("a.ksp"), 0);
  }
  // Without the header and the [format] section only --from tells it.
  dir.Write("addressbook", book.substr(book.find("[0]")));
  EXPECT_EQ(Run({"--import", "addressbook", "a.krt"}), 3);
  EXPECT_EQ(err.str(),
            "dorano: addressbook: formát souboru nelze poznat; zadejte --from vcard, --from csv nebo --from abook\n");
  EXPECT_EQ(Run({"--import", "addressbook", "a.krt", "--from", "abook"}), 0);
  EXPECT_EQ(err.str(), reports(1));
  // A file of no person read as a book.
  dir.Write("prazdny.txt", "[format]\nprogram=abook\n");
  EXPECT_EQ(Run({"--import", "prazdny.txt", "b.krt"}), 3);
  EXPECT_EQ(err.str(), "dorano: prazdny.txt: v souboru není žádný kontakt adresáře abook (oddíl [0], [1], ...)\n");
  EXPECT_FALSE(dir.Exists("b.krt"));
}

TEST_F(ImportSourcesTest, AFolderGivesEveryVcardInNameOrderWithTheLinesOfEachFile) {
  const auto vcard = [](const std::string& lines) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
  };
  ASSERT_EQ(mkdir("kniha", 0755), 0);
  dir.Write("kniha/b.vcf", vcard("N:Malý;Petr;;;\r\nIMPP:xmpp:petr@example.cz\r\n"));
  dir.Write("kniha/a.vcf", vcard("N:Novák;Jan;;;\r\nTEL:602 111 222\r\n") + vcard("N:Nováková;Eva;;;\r\n"));
  dir.Write("kniha/C.VCF", vcard("N:Adam;Karel;;;\r\nIMPP:xmpp:karel@example.cz\r\n"));
  dir.Write("kniha/poznamky.txt", "BEGIN:VCARD\r\nN:Nikdo;;;;\r\nEND:VCARD\r\n");
  EXPECT_EQ(Run({"--import", "kniha", "a.krt"}), 0);
  // Upper case sorts first, as the bytes go.
  EXPECT_EQ(err.str(),
            "dorano: kniha/C.VCF:1: Adam Karel: nepřevzato: IMPP „xmpp:karel@example.cz“\n"
            "dorano: kniha/b.vcf:1: Malý Petr: nepřevzato: IMPP „xmpp:petr@example.cz“\n"
            "dorano: načteny 4 karty\n");
  Card novak = MakeCard("Novák", "Jan");
  novak.phone1.Assign("602 111 222");
  EXPECT_EQ(Cards("a.krt"), (std::vector<Card>{MakeCard("Adam", "Karel"), MakeCard("Malý", "Petr"), novak,
                                               MakeCard("Nováková", "Eva")}));

  // A file no card can be read from stops the import before anything is written.
  dir.Write("kniha/d.vcf", "poznámky\r\n");
  EXPECT_EQ(Run({"--import", "kniha/", "b.krt"}), 3);
  EXPECT_NE(err.str().find("dorano: kniha/d.vcf: soubor není ve formátu vCard"), std::string::npos) << err.str();
  EXPECT_FALSE(dir.Exists("b.krt"));
}

}  // namespace
}  // namespace dorano
