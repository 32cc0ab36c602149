#include <gtest/gtest.h>

#include "cli/mode_rig.h"
#include "store/card_file.h"
#include "store/card_file_operations.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;
using test::ModeRig;

class QueryModeTest : public testing::Test {
 protected:
  void SetUp() override {
    rig.WriteCards("adresy.krt", {
                                     ModeRig::Person("Černá", "Šárka", "sarka.cerna@example.cz", "Brno"),
                                     ModeRig::Person("Černý", "Jiří", "jiri@cerny.example.cz"),
                                     ModeRig::Person("Dvořák", "Kamil"),
                                     ModeRig::Person("Novák", "Jan", "jan.novak@example.cz", "Praha"),
                                     ModeRig::Person("NOVÁKOVÁ", "Eva", "eva@example.cz", "Plzeň"),
                                     ModeRig::Person("Rehák", "Ondřej", "ondrej@example.cz", "Kolín"),
                                     ModeRig::Person("Růžička", "Řehoř", "rr@example.cz", "Ústí nad Labem"),
                                 });
  }

  ModeRig rig;
};

TEST_F(QueryModeTest, TheMailClientsFormatByteForByte) {
  const auto run = rig.Run({"--query", "novak", "adresy.krt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Dorano: 2 nalezeno\n"
            "jan.novak@example.cz\tJan Novák\tPraha\n"
            "eva@example.cz\tEva NOVÁKOVÁ\tPlzeň\n");
}

TEST_F(QueryModeTest, NothingFoundIsExitOneWithItsFirstLine) {
  const auto run = rig.Run({"--query", "xyzzy", "adresy.krt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Dorano: nic nenalezeno\n");
  EXPECT_EQ(run.err, "");
}

// The typed text reaches the rule as UTF-8 from the terminal; each case names
// the e-mails listed.
TEST_F(QueryModeTest, AccentsAndCaseTheCzechWay) {
  const struct {
    const char* text;
    std::string emails;
  } cases[] = {
      {"cerny", "jiri@cerny.example.cz "},
      {"ČERNÝ", "jiri@cerny.example.cz "},
      {"cern", "sarka.cerna@example.cz jiri@cerny.example.cz "},
      {"reh", "ondrej@example.cz rr@example.cz "},
      {"řeh", "rr@example.cz "},
      {"ŘEHOŘ", "rr@example.cz "},
      {"ruz", "rr@example.cz "},
      {"růž", "rr@example.cz "},
      {"rúž", ""},
      {"sarka", "sarka.cerna@example.cz "},
      {"šárka", "sarka.cerna@example.cz "},
      {"dvorak", ""},  // no e-mail on the card
      {"@EXAMPLE.CZ", "sarka.cerna@example.cz jan.novak@example.cz eva@example.cz ondrej@example.cz rr@example.cz "},
  };
  for (const auto& c : cases) {
    const auto run = rig.Run({"--query", c.text, "adresy.krt"});
    std::string emails;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) emails += line.substr(0, line.find('\t')) + " ";
    EXPECT_EQ(emails, c.emails) << c.text;
    EXPECT_EQ(run.status, c.emails.empty() ? 1 : 0) << c.text;
  }
}

TEST_F(QueryModeTest, AnEmptyTextListsEveryCardWithAnEmail) {
  const auto run = rig.Run({"--query", "", "adresy.krt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("Dorano: 6 nalezeno\nsarka.cerna@example.cz\tŠárka Černá\tBrno\n")) << run.out;
  EXPECT_EQ(run.out.find("Dvořák"), std::string::npos);
}

// The name column is the address's display name in mutt and aerc, as Czech
// mail writes it: the first name first. A card of one name (a company, or a
// person known by one) has that name alone.
TEST_F(QueryModeTest, SeveralFilesInTurnAndOneCountOverAll) {
  rig.WriteCards("prace.krt", {ModeRig::Person("Adámek", "Jan", "adamek@firma.example", "Jihlava"),
                               ModeRig::Person("Janda s.r.o.", "", "janda@firma.example"),
                               ModeRig::Person("", "Janek", "janek@firma.example")});
  const auto run = rig.Run({"--query", "jan", "prace.krt", "adresy.krt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "Dorano: 4 nalezeno\n"
            "adamek@firma.example\tJan Adámek\tJihlava\n"
            "janda@firma.example\tJanda s.r.o.\t\n"
            "janek@firma.example\tJanek\t\n"
            "jan.novak@example.cz\tJan Novák\tPraha\n");
}

// A tab or a line break stored in a field would end a column or a row early.
TEST_F(QueryModeTest, TabsAndLineBreaksInTextsBecomeSpaces) {
  Card card = ModeRig::Person("Veselá", "Eva", "eva.vesela@example.cz");
  card.surname.Assign("Vesel\xA0\t(roz.\r\nHor\xA0kov\xA0)");
  card.city.Assign(std::string("Tábor"_cp) + "\tjih");
  rig.WriteCards("divne.krt", {card});
  const auto run = rig.Run({"--query", "vesel", "divne.krt"});
  EXPECT_EQ(run.out,
            "Dorano: 1 nalezeno\neva.vesela@example.cz\tEva Vesel\xC3\xA1 (roz.  Hor\xC3\xA1kov\xC3\xA1)\tTábor jih\n");
}

// Another copy holds the file for its changes and has one staged: the query
// reads the file as it stands on disk, lock or no lock.
TEST_F(QueryModeTest, WorksWhileAnotherCopyHoldsTheFile) {
  CardFile held;
  ASSERT_EQ(held.Open(rig.fs, "adresy.krt", OpenMode::ReadWrite), 0);
  ASSERT_FALSE(InsertCardSorted(held, ModeRig::Person("Novák", "Ivo", "ivo@example.cz")).refused);
  EXPECT_EQ(rig.Run({"--query", "novak", "adresy.krt"}).out.substr(0, 19), "Dorano: 2 nalezeno\n");
  ASSERT_EQ(held.Commit(), 0);
  EXPECT_EQ(rig.Run({"--query", "novak", "adresy.krt"}).out.substr(0, 19), "Dorano: 3 nalezeno\n");
}

// A file that cannot be read is named on standard error and the others
// answer: one address book gone must not empty a mail client's completion.
TEST_F(QueryModeTest, FilesThatCannotBeReadAreNamedAndTheOthersAnswer) {
  rig.WriteCards("prace.krt", {ModeRig::Person("Adámek", "Jan", "adamek@firma.example")});
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {{"--query", "novak", "chybi.krt", "adresy.krt", "nic.krt"},
       0,
       "Dorano: 2 nalezeno\njan.novak@example.cz\tJan Novák\tPraha\neva@example.cz\tEva NOVÁKOVÁ\tPlzeň\n",
       "dorano: kartotéka „chybi.krt“ neexistuje\ndorano: kartotéka „nic.krt“ neexistuje\n"},
      {{"--query", "xyzzy", "adresy.krt", "chybi.krt", "prace.krt"},
       1,
       "Dorano: nic nenalezeno\n",
       "dorano: kartotéka „chybi.krt“ neexistuje\n"},
      {{"--query", "novak", "chybi.krt", "nic.krt"},
       4,
       "",
       "dorano: kartotéka „chybi.krt“ neexistuje\ndorano: kartotéka „nic.krt“ neexistuje\n"},
  };
  for (const auto& c : cases) {
    const auto run = rig.Run(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[1];
    EXPECT_EQ(run.out, c.out) << c.args[1];
    EXPECT_EQ(run.err, c.err) << c.args[1];
  }
}

// The text is what a mail client was given to complete, whatever it begins
// with: the argument after --query is the text, never an option.
TEST_F(QueryModeTest, TheTextMayStartWithADash) {
  rig.WriteCards("pomlcky.krt", {ModeRig::Person("Nová-Malá", "Eva", "eva@nova-mala.example"),
                                 ModeRig::Person("--help", "", "help@example.cz")});
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--query", "-mal", "pomlcky.krt"}, "Dorano: 1 nalezeno\neva@nova-mala.example\tEva Nová-Malá\t\n"},
      {{"--query", "--help", "pomlcky.krt"}, "Dorano: 1 nalezeno\nhelp@example.cz\t--help\t\n"},
      {{"--query", "-", "pomlcky.krt"},
       "Dorano: 2 nalezeno\neva@nova-mala.example\tEva Nová-Malá\t\nhelp@example.cz\t--help\t\n"},
      {{"--query", "--", "pomlcky.krt"}, "Dorano: 1 nalezeno\nhelp@example.cz\t--help\t\n"},
  };
  for (const auto& c : cases) {
    const auto run = rig.Run(c.args);
    EXPECT_EQ(run.status, 0) << c.args[1];
    EXPECT_EQ(run.out, c.out) << c.args[1];
    EXPECT_EQ(run.err, "") << c.args[1];
  }
}

}  // namespace
}  // namespace dorano
