// The import and export modes as the program's entry runs them, on a temporary
// directory through a file system that can fail any call: what reaches the
// card file, the caption file and the output, the reports and the exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands/import_collector.h"
#include "cli/commands/import_summary.h"
#include "cli/modes.h"
#include "exchange/contact/new_file_captions.h"
#include "exchange/io/byte_source.h"
#include "exchange/vcard/vcard_captions.h"
#include "exchange/vcard/vcard_reader.h"
#include "store/caption_file.h"
#include "store/card_file.h"
#include "store/card_file_operations.h"
#include "store/store_rig.h"
#include "support/faulty_file_system.h"
#include "support/fixed_calendar.h"
#include "support/temp_dir.h"
#include "text/cp852.h"

namespace dorano {
namespace {

using namespace literals;
using namespace std::string_literals;
using test::CardsOfFileBytes;
using test::FileBytes;
using test::MakeCard;

class ImportExportTest : public testing::Test {
 protected:
  int Run(const std::vector<std::string>& args, const std::string& input = "") {
    in.str(input);
    in.clear();
    out.str("");
    err.str("");
    const auto parsed = ParseCommandLine(args, CommandLineModes());
    const auto& accepted = std::get<ParsedArgs>(parsed);
    return accepted.mode->run(accepted, env);
  }
  std::vector<Card> Cards(const std::string& name) const { return CardsOfFileBytes(dir.Read(name)); }

  test::TempDir dir;
  PosixFileSystem posix;
  test::FaultyFileSystem fs{posix};
  test::FixedDateCalendar calendar;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CliEnv env{fs, calendar, in, out, err};
};

Card Full(std::string_view surname, std::string_view firstName, std::string_view organisation,
          std::string_view birthday, std::string_view note) {
  Card card = MakeCard(surname, firstName);
  card.custom1.Assign(Cp852FromUtf8(organisation));
  card.custom2.Assign(Cp852FromUtf8(birthday));
  card.custom3.Assign(Cp852FromUtf8(note));
  return card;
}

// Three programs' ways of writing a card: 2.1 with quoted-printable UTF-8,
// 3.0 folded with a group, 4.0; and a card with nothing to name it.
const std::string kPhoneExport =
    "BEGIN:VCARD\r\nVERSION:2.1\r\n"
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C4=8Capek;Karel;;;\r\n"
    "ORG;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Lidov=C3=A9 noviny\r\nBDAY:1890-01-09\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Chalupa;Jan;;;\r\nitem1.EMAIL;TYPE=INTERNET:jan@example.cz\r\n"
    "NOTE:Dlouh\xC3\xA1 pozn\xC3\xA1mka, kter\xC3\xA1 se do pole\r\n  nevejde ani po zkr\xC3\xA1"
    "cen\xC3\xAD mezer\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Eva "
    "Cibulkov\xC3\xA1\r\nTEL;VALUE=uri;PREF=1:tel:+420-601-111-222\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nTEL:123\r\nEND:VCARD\r\n";

TEST_F(ImportExportTest, AnImportCreatesTheFileInCzechOrderWithTheCaptionsOfTheMapping) {
  dir.Write("telefon.vcf", kPhoneExport);
  EXPECT_EQ(Run({"--import", "telefon.vcf", "nova.krt"}), 0);
  EXPECT_EQ(err.str(),
            "dorano: telefon.vcf:7: Chalupa Jan: pole Poznámka zkráceno na 40 znaků: „Dlouhá poznámka, která se do "
            "pole nevejd“\n"
            "dorano: telefon.vcf:19: záznam bez jména, firmy i e-mailu vynechán\n"
            "dorano: načteny 3 karty, přeskočena 1 (prázdné 1), zkráceno 1 pole\n");
  Card capek = Full("Čapek", "Karel", "Lidové noviny", "9. 1. 1890", "");
  Card chalupa = Full("Chalupa", "Jan", "", "", "Dlouhá poznámka, která se do pole nevejd");
  chalupa.email.Assign("jan@example.cz");
  Card cibulkova = MakeCard("Cibulková", "Eva");
  cibulkova.phone1.Assign("+420-601-111-222");
  // The program's own order: C before Č, and CH as C then H.
  EXPECT_EQ(Cards("nova.krt"), (std::vector<Card>{chalupa, cibulkova, capek}));
  EXPECT_EQ(LoadCaptions(fs, "nova.krt"), (CustomLabels{"Firma"_cp, "Narozeniny"_cp, "Poznámka"_cp}));
}

// A new card file gets only a name the screens can open: at most 12
// characters of CP852 (its directory aside). A name they cannot take is
// refused before anything is written; a file that exists is used as it is.
TEST_F(ImportExportTest, ANewCardFileHasANameTheScreensCanOpen) {
  dir.Write("c.vcf", "BEGIN:VCARD\r\nN:Bureš;Jan;;;\r\nEND:VCARD\r\n");
  ASSERT_EQ(system(("mkdir " + dir.path() + "/kontakty-rodina").c_str()), 0);
  const std::string tooLong =
      "dorano: kartotéku „kontakty-rodina.krt“ by obrazovky neotevřely: název má 19 znaků, "
      "smí mít nejvýše 12; nic nevytvořeno\n";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--import", "c.vcf", "kontakty-rodina.krt"}, 2, tooLong},
      {{"--import", "c.vcf", "kontakty-rodina.krt", "--dry-run"}, 2, tooLong},
      {{"--import", "c.vcf", "kontakty-rodina/kontakty-rodina.krt"}, 2, tooLong},
      {{"--import", "c.vcf", "niño.krt"},
       2,
       "dorano: kartotéku „niño.krt“ by obrazovky neotevřely: název má znak, který kódová stránka 852 nemá; nic "
       "nevytvořeno\n"},
      {{"--import", "c.vcf", "rodina-12.krt"},
       2,
       "dorano: kartotéku „rodina-12.krt“ by obrazovky neotevřely: název má 13 znaků, smí mít nejvýše 12; nic "
       "nevytvořeno\n"},
      {{"--import", "c.vcf", "rodina12.krt"}, 0, "dorano: načtena 1 karta\n"},
      {{"--import", "c.vcf", "adresář.krt"}, 0, "dorano: načtena 1 karta\n"},
      {{"--import", "c.vcf", "žluťouč.krt"}, 0, "dorano: načtena 1 karta\n"},
      {{"--import", "c.vcf", "žluťoučk.krt"}, 0, "dorano: načtena 1 karta\n"},
      {{"--import", "c.vcf", "kontakty-rodina/rodina12.krt"}, 0, "dorano: načtena 1 karta\n"},
  };
  for (const auto& c : cases) {
    const std::string& target = c.args[2];
    EXPECT_EQ(Run(c.args), c.status) << target;
    EXPECT_EQ(err.str(), c.err) << target;
    EXPECT_EQ(dir.Exists(target), c.status == 0) << target;
  }
  EXPECT_EQ(dir.Names(),
            (std::vector<std::string>{"adresář.krt", "adresář.ksp", "c.vcf", "kontakty-rodina", "rodina12.krt",
                                      "rodina12.ksp", "žluťouč.krt", "žluťouč.ksp", "žluťoučk.krt", "žluťoučk.ksp"}));

  // An existing file of a longer name takes the cards as before.
  dir.Write("kontakty-rodina.krt", "");
  EXPECT_EQ(Run({"--import", "c.vcf", "kontakty-rodina.krt"}), 0) << err.str();
  EXPECT_EQ(Cards("kontakty-rodina.krt"), (std::vector<Card>{MakeCard("Bureš", "Jan")}));
}

// A contact of one name is filed under it: the list is sorted and shown by
// surname, and the form saves no card without one.
TEST_F(ImportExportTest, AContactOfOneNameHasItForItsSurname) {
  const struct {
    const char* source;
    const char* text;
  } cases[] = {
      {"n.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;Maminka;;;\r\nFN:Maminka\r\nEND:VCARD\r\n"},
      {"fn.vcf", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Maminka\r\nEND:VCARD\r\n"},
      {"n-only.vcf", "BEGIN:VCARD\r\nVERSION:2.1\r\nN:;Maminka\r\nEND:VCARD\r\n"},
      {"jmeno.csv", "Jméno;Telefon\r\nMaminka;602 111 222\r\n"},
      {"google.csv", "Given Name,Family Name,E-mail 1 - Value\r\nMaminka,,mama@example.cz\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    dir.Write(c.source, c.text);
    dir.Write("a.krt", FileBytes({MakeCard("Adam", "Karel"), MakeCard("Zeman", "Ota")}));
    EXPECT_EQ(Run({"--import", c.source, "a.krt"}), 0);
    EXPECT_EQ(err.str(), "dorano: načtena 1 karta\n");
    const std::vector<Card> cards = Cards("a.krt");
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(Utf8FromCp852(cards[1].surname), "Maminka");
    EXPECT_EQ(Utf8FromCp852(cards[1].firstName), "");
  }
}

// The caption file and the card file share a directory, so that one sync of
// it, after both renames, makes the new pair durable.
TEST_F(ImportExportTest, ANewFileAndItsCaptionFileAreMadeDurableByOneDirectorySyncAfterBothRenames) {
  dir.Write("telefon.vcf", kPhoneExport);
  fs.ClearTrace();
  ASSERT_EQ(Run({"--import", "telefon.vcf", "nova.krt"}), 0);
  std::vector<std::string> steps;
  for (const std::string& call : fs.trace())
    if (call.starts_with("rename") || call.starts_with("fsync-dir")) steps.push_back(call);
  ASSERT_EQ(steps.size(), 3u) << ::testing::PrintToString(fs.trace());
  EXPECT_TRUE(steps[0].starts_with("rename") && steps[0].ends_with("nova.ksp")) << steps[0];
  EXPECT_TRUE(steps[1].starts_with("rename") && steps[1].ends_with("nova.krt")) << steps[1];
  EXPECT_TRUE(steps[2].starts_with("fsync-dir")) << steps[2];
}

TEST_F(ImportExportTest, AnImportIntoAFileAddsSortedFillsTheCaptionedFieldsAndSkipsDuplicates) {
  const Card stored = MakeCard("Dvořák", "Antonín");
  dir.Write("a.krt", FileBytes({stored, MakeCard("Zeman", "Ota")}));
  ASSERT_EQ(SaveCaptions(fs, "a.krt", {"Přezdívka"_cp, "FIRMA"_cp, "poznamka"_cp}), 0);
  dir.Write("b.csv",
            "Příjmení;Jméno;Firma;Poznámka;Narozeniny\r\n"
            "Dvořák;Antonín;;;\r\n"
            "Novák;Jan;ACME;pozdě;1.2.1980\r\n"
            "Novák;Jan;ACME;pozdě;1.2.1980\r\n");
  EXPECT_EQ(Run({"--import", "b.csv", "a.krt"}), 0);
  EXPECT_EQ(
      err.str(),
      "dorano: b.csv:2: Dvořák Antonín: karta shodná s kartou v kartotéce nebo dříve v souboru vynechána (duplicitní)\n"
      "dorano: b.csv:3: Novák Jan: datum narození nepřevzato (žádné volné pole Narozeniny): 1. 2. 1980\n"
      "dorano: b.csv:4: Novák Jan: datum narození nepřevzato (žádné volné pole Narozeniny): 1. 2. 1980\n"
      "dorano: b.csv:4: Novák Jan: karta shodná s kartou v kartotéce nebo dříve v souboru vynechána (duplicitní)\n"
      "dorano: načtena 1 karta, přeskočeny 2 (duplicitní 2)\n");
  Card novak = MakeCard("Novák", "Jan");
  novak.custom2.Assign("ACME");
  novak.custom3.Assign(Cp852FromUtf8("pozdě"));
  EXPECT_EQ(Cards("a.krt"), (std::vector<Card>{stored, novak, MakeCard("Zeman", "Ota")}));

  EXPECT_EQ(Run({"--import", "b.csv", "a.krt", "--keep-duplicates"}), 0);
  EXPECT_EQ(Cards("a.krt").size(), 6u);
}

// Outlook's columns of values a card keeps only in free fields: those the
// captions claim are filled, the rest named in the card's one line, which
// --strict counts as a loss.
TEST_F(ImportExportTest, ACsvImportNamesTheColumnsNoFieldTakesAndStrictRefusesThem) {
  dir.Write("a.krt", FileBytes({}));
  ASSERT_EQ(SaveCaptions(fs, "a.krt", {"Titul"_cp, "Funkce"_cp, "E-mail 2"_cp}), 0);
  dir.Write("outlook.csv",
            "Title,First Name,Last Name,Suffix,Job Title,Nickname,E-mail Address,E-mail Type,Custom 1\r\n"
            "Ing.,Jan,Novák,Ph.D.,ředitel,Honza,\"jan@novak.cz; jan@firma.cz\",SMTP,modrá\r\n");
  const std::string lost = "dorano: outlook.csv:2: Novák Jan: nepřevzato: Custom 1 „modrá“, Přezdívka „Honza“\n";
  EXPECT_EQ(Run({"--import", "outlook.csv", "a.krt", "--strict"}), 1);
  EXPECT_EQ(err.str(), lost +
                           "dorano: načtena 1 karta\n"
                           "dorano: --strict: něco by bylo zkráceno, nahrazeno nebo vynecháno; nic nezapsáno\n");
  EXPECT_TRUE(Cards("a.krt").empty());

  EXPECT_EQ(Run({"--import", "outlook.csv", "a.krt"}), 0);
  EXPECT_EQ(err.str(), lost + "dorano: načtena 1 karta\n");
  Card novak = MakeCard("Novák", "Jan");
  novak.email.Assign("jan@novak.cz");
  novak.custom1.Assign("Ing., Ph.D.");
  novak.custom2.Assign(Cp852FromUtf8("ředitel"));
  novak.custom3.Assign("jan@firma.cz");
  EXPECT_EQ(Cards("a.krt"), std::vector<Card>{novak});
}

// Standard input is spooled, so the two passes of the character set decision
// work on a pipe too: these bytes are Windows-1250, as Czech Excel writes. A
// pipe has no extension, and nothing in CSV shows its format.
TEST_F(ImportExportTest, StandardInputIsReadInTheCharsetItsBytesShow) {
  const std::string cp1250 =
      "Jm\xE9no;P\xF8\xEDjmen\xED;Telefon\r\n\x8Akoda;\x8Eof\xED"
      "e;777\r\n";
  EXPECT_EQ(Run({"--import", "-", "a.krt"}, cp1250), 3);
  EXPECT_EQ(
      err.str(),
      "dorano: standardní vstup: formát souboru nelze poznat; zadejte --from vcard, --from csv nebo --from abook\n");
  EXPECT_EQ(Run({"--import", "-", "a.krt", "--from", "csv"}, cp1250), 0) << err.str();
  Card card = MakeCard("Žofíe", "Škoda");
  card.phone1.Assign("777");
  EXPECT_EQ(Cards("a.krt"), std::vector<Card>{card});
  EXPECT_NE(err.str().find("načtena 1 karta"), std::string::npos) << err.str();
}

TEST_F(ImportExportTest, WhatCannotBeDoneEndsWithItsCodeAndChangesNothing) {
  const std::string original = FileBytes({MakeCard("Adam", "Karel")});
  const std::string tooMany = [] {
    std::string vcards;
    for (int i = 0; i < 10; ++i) vcards += "BEGIN:VCARD\r\nN:N" + std::to_string(i) + ";;;;\r\nEND:VCARD\r\n";
    return vcards;
  }();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int code;
    std::string message;  // a part of the last line on err
  } cases[] = {
      {"an empty source", {"--import", "empty.vcf", "a.krt"}, 3, "dorano: empty.vcf: soubor je prázdný"},
      {"a missing source", {"--import", "none.vcf", "a.krt"}, 3, "dorano: none.vcf: soubor nelze přečíst"},
      {"a folder for CSV",
       {"--import", "sub", "a.krt", "--from", "csv"},
       3,
       "dorano: sub: je složka, z ní se čtou soubory .vcf"},
      {"a folder without a vCard", {"--import", "sub", "a.krt"}, 3, "dorano: sub: ve složce není žádný soubor .vcf"},
      {"a format nothing shows", {"--import", "x.txt", "a.krt"}, 3, "formát souboru nelze poznat"},
      {"binary garbage", {"--import", "bin.vcf", "a.krt"}, 3, "dorano: bin.vcf: soubor není ve formátu vCard"},
      {"an unknown CSV header", {"--import", "h.csv", "a.krt"}, 3, "dorano: h.csv:1: záhlaví nemá sloupec"},
      {"an unknown --from", {"--import", "c.vcf", "a.krt", "--from", "ldif"}, 2, "neznámý formát „ldif“"},
      {"an unknown --charset", {"--import", "c.vcf", "a.krt", "--charset", "X-NONE"}, 2, "neznámá znaková sada"},
      {"--strict with a cut", {"--import", "c.vcf", "a.krt", "--strict"}, 1, "dorano: --strict:"},
      {"--dry-run", {"--import", "c.vcf", "a.krt", "--dry-run"}, 0, "(--dry-run: nic nezapsáno)"},
      {"past the limit", {"--import", "many.vcf", "a.krt"}, 5, "kartotéka by měla 10001 karet"},
      {"an export of a missing file", {"--export", "csv", "none.krt"}, 4, "dorano: none.krt: kartotéka neexistuje"},
      {"an unknown export format", {"--export", "ldif", "a.krt"}, 2, "neznámý formát „ldif“"},
  };
  dir.Write("empty.vcf", "");
  dir.Write("x.txt", "Jméno,Příjmení\r\n");
  // The literal operator keeps the zero byte inside.
  dir.Write("bin.vcf",
            "\x7F"
            "ELF\x01\x02\x00\xFF\xFE garbage"s);
  dir.Write("h.csv", "Barva,Velikost\r\nmodrá,M\r\n");
  dir.Write("c.vcf", "BEGIN:VCARD\r\nN:" + std::string(45, 'x') + ";;;;\r\nEND:VCARD\r\n");
  dir.Write("many.vcf", tooMany);
  ASSERT_EQ(system(("mkdir " + dir.path() + "/sub").c_str()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Card> filler(kMaxCards - 9, MakeCard("Adam", "Karel"));
    dir.Write("a.krt", c.code == 5 ? FileBytes(filler) : original);
    const std::string before = dir.Read("a.krt");
    EXPECT_EQ(Run(c.args), c.code);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(dir.Read("a.krt"), before);
    EXPECT_FALSE(dir.Exists("a.ksp"));
  }
}

// At the limit a card is still made and weighed against the others: one past
// it counts towards the total, a duplicate of a card taken or stored does not,
// and neither leaves a trace among the cards taken.
TEST_F(ImportExportTest, PastTheLimitDuplicatesAreStillToldApart) {
  std::vector<Card> stored;
  stored.reserve(kMaxCards - 1);
  for (int i = 0; i < kMaxCards - 1; ++i) stored.push_back(MakeCard("Karta " + std::to_string(i), "Eva"));
  dir.Write("a.krt", FileBytes(stored));
  const auto vcard = [](std::string_view surname, std::string_view firstName) {
    return "BEGIN:VCARD\r\nN:" + std::string(surname) + ";" + std::string(firstName) + ";;;\r\nEND:VCARD\r\n";
  };
  dir.Write("b.vcf", vcard("Nová", "Jana") + vcard("Další", "Jana") + vcard("Nová", "Jana") + vcard("Karta 7", "Eva") +
                         vcard("Poslední", "Jana"));
  const std::string before = dir.Read("a.krt");
  EXPECT_EQ(Run({"--import", "b.vcf", "a.krt"}), 5);
  EXPECT_EQ(
      err.str(),
      "dorano: b.vcf:7: Nová Jana: karta shodná s kartou v kartotéce nebo dříve v souboru vynechána (duplicitní)\n"
      "dorano: b.vcf:10: Karta 7 Eva: karta shodná s kartou v kartotéce nebo dříve v souboru vynechána (duplicitní)\n"
      "dorano: a.krt: kartotéka by měla 10002 karet, víc než 10 000; nic nezměněno\n");
  EXPECT_EQ(dir.Read("a.krt"), before);
}

// Another import makes the card file right after this one found no file of
// that name (the second look, after the one that matches letter case): this
// one's commit leaves the other's file as it is and says so.
TEST_F(ImportExportTest, ACardFileMadeMeanwhileIsNeverWrittenOver) {
  struct MadeMeanwhile : test::FaultyFileSystem {
    using FaultyFileSystem::FaultyFileSystem;
    int Status(const std::string& path, FileStatus& status) override {
      const int error = FaultyFileSystem::Status(path, status);
      if (path == "a.krt" && status.kind == FileKind::Missing && ++missing == 2) make();
      return error;
    }
    int missing = 0;
    std::function<void()> make;
  };
  const std::string theirs = FileBytes({MakeCard("Jiný", "Import")});
  dir.Write("c.vcf", kPhoneExport);
  MadeMeanwhile meanwhile{posix};
  meanwhile.make = [&] { dir.Write("a.krt", theirs); };
  const auto parsed = ParseCommandLine({"--import", "c.vcf", "a.krt"}, CommandLineModes());
  CliEnv racing{meanwhile, calendar, in, out, err};
  const ParsedArgs& args = std::get<ParsedArgs>(parsed);
  EXPECT_EQ(args.mode->run(args, racing), 4);
  EXPECT_EQ(dir.Read("a.krt"), theirs);
  EXPECT_NE(err.str().find("dorano: a.krt: kartotéka mezitím vznikla jinde"), std::string::npos) << err.str();
  EXPECT_FALSE(dir.Exists("a.ksp"));
}

// A file already past the limit, cards that come again past it, and a file of
// many equal records: the count is that of the different cards the file
// would hold, found in time that grows with the file, not its square.
TEST_F(ImportExportTest, PastTheLimitTheCountIsOfDifferentCardsAndComesQuickly) {
  const auto vcard = [](const std::string& surname) {
    return "BEGIN:VCARD\r\nN:" + surname + ";Jana;;;\r\nEND:VCARD\r\n";
  };
  std::string fiveTwentyTimes;
  for (int round = 0; round < 20; ++round)
    for (int i = 0; i < 5; ++i) fiveTwentyTimes += vcard("Nová " + std::to_string(i));
  dir.Write("b.vcf", fiveTwentyTimes);
  const struct {
    const char* what;
    int stored;
    bool equal;  // every stored record the same
    std::string count;
  } cases[] = {
      {"a full file", kMaxCards, false, "10005"},
      {"a file past the limit", kMaxCards + 1, false, "10006"},
      {"many equal records", 160'000, true, "160005"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string stored;
    stored.reserve(static_cast<std::size_t>(c.stored) * kCardSize);
    for (int i = 0; i < c.stored; ++i)
      stored += FileBytes({MakeCard(c.equal ? "Stejná" : "Karta " + std::to_string(i), "Eva")});
    dir.Write("a.krt", stored);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run({"--import", "b.vcf", "a.krt"}), 5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(err.str(), "dorano: a.krt: kartotéka by měla " + c.count + " karet, víc než 10 000; nic nezměněno\n");
    EXPECT_EQ(dir.Read("a.krt"), stored);
  }
}

TEST_F(ImportExportTest, AFileHeldByAnotherCopyIsRefusedOnceTheWaitIsOver) {
  dir.Write("a.krt", FileBytes({MakeCard("Adam", "Karel")}));
  dir.Write("c.vcf", "BEGIN:VCARD\r\nN:Bureš;Jan;;;\r\nEND:VCARD\r\n");
  env.lockWait = std::chrono::milliseconds(200);
  test::StoreRig other;
  ASSERT_EQ(other.file.Open(other.fs, "a.krt", OpenMode::ReadWrite), 0);
  EXPECT_EQ(Run({"--import", "c.vcf", "a.krt"}), 4);
  EXPECT_EQ(err.str(), "dorano: a.krt: kartotéku má otevřenou jiná kopie programu Dorano; nic nezměněno\n");
  EXPECT_EQ(Cards("a.krt").size(), 1u);
}

// Every call of the import may fail: the import then either ends with a
// code and leaves no trace (the card file as it was, a new one and its
// caption file not there), or it got over the failure and did all its work.
// A failed directory sync after the rename may leave the new contents, and a
// failed removal of the empty probe of the card file's directory that probe,
// as with every opening and commit of a card file.
TEST_F(ImportExportTest, EveryFailingCallLeavesTheCardFileUntouched) {
  dir.Write("c.vcf", kPhoneExport);
  const std::string original = FileBytes({MakeCard("Adam", "Karel"), MakeCard("Zeman", "Ota")});
  for (const bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "into a file" : "into a new file");
    const auto reset = [&] {
      for (const char* name : {"a.krt", "a.ksp"})
        if (dir.Exists(name)) std::remove((dir.path() + "/" + name).c_str());
      if (existing) dir.Write("a.krt", original);
    };
    reset();
    const std::vector<std::string> namesBefore = dir.Names();
    ASSERT_EQ(Run({"--import", "c.vcf", "a.krt"}), 0);
    const std::string imported = dir.Read("a.krt");
    const std::vector<std::string> namesAfter = dir.Names();
    const auto names = [&](const std::string& failedCall) {
      std::vector<std::string> left = dir.Names();
      if (failedCall.starts_with("remove .a.krt.dorano-tmp"))
        std::erase_if(left, [](const std::string& name) { return name.starts_with(".a.krt.dorano-tmp"); });
      return left;
    };
    for (int n = 1;; ++n) {
      SCOPED_TRACE("call " + std::to_string(n));
      reset();
      fs.ClearTrace();
      fs.FailAnyCall(n, EIO);
      const int code = Run({"--import", "c.vcf", "a.krt"});
      fs.ClearFailures();
      const auto failed =
          std::ranges::find_if(fs.trace(), [](const std::string& call) { return call.ends_with("-> 5"); });
      if (failed == fs.trace().end()) {
        EXPECT_EQ(code, 0);
        break;
      }
      if (code == 0 || (failed->starts_with("fsync-dir") && dir.Exists("a.krt") && dir.Read("a.krt") == imported)) {
        EXPECT_EQ(names(*failed), namesAfter) << *failed;
        EXPECT_EQ(dir.Read("a.krt"), imported) << *failed;
        continue;
      }
      EXPECT_EQ(names(*failed), namesBefore) << *failed << "\n" << err.str();
      if (existing) {
        EXPECT_EQ(dir.Read("a.krt"), original) << *failed;
      }
    }
  }
}

TEST_F(ImportExportTest, AnExportToAFileIsTheStandardOutputAndReplacesOnlyWhenWhole) {
  dir.Write("a.krt", FileBytes({MakeCard("Adam", "Karel"), MakeCard("Čapek", "Josef")}));
  ASSERT_EQ(SaveCaptions(fs, "a.krt", {"Firma"_cp, "Narozeniny"_cp, "Poznámka"_cp}), 0);
  for (const char* format : {"vcard", "csv"}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(Run({"--export", format, "a.krt"}), 0);
    const std::string printed = out.str();
    EXPECT_NE(printed.find("Čapek"), std::string::npos);
    dir.Write("out", "old");
    ASSERT_EQ(Run({"--export", format, "a.krt", "--output", "out"}), 0);
    EXPECT_EQ(dir.Read("out"), printed);
    EXPECT_EQ(out.str(), "");
    dir.Write("out", "old");
    fs.FailCall(test::FileCall::Sync, 1, EIO);
    EXPECT_EQ(Run({"--export", format, "a.krt", "--output", "out"}), 4);
    fs.ClearFailures();
    EXPECT_EQ(err.str().rfind("dorano: out: soubor nelze zapsat", 0), 0u) << err.str();
    EXPECT_EQ(dir.Read("out"), "old");
  }
}

// An export never writes over the card file it reads, nor its caption file,
// nor a file another copy of the program holds, whatever name reaches them
// (another spelling of the path, a hard link, a symbolic link): it is refused
// before anything is written, and every file stays as it was.
TEST_F(ImportExportTest, AnExportNeverWritesOverItsOwnFilesNorOverAHeldOne) {
  dir.Write("a.krt", FileBytes({MakeCard("Adam", "Karel")}));
  ASSERT_EQ(SaveCaptions(fs, "a.krt", {"Firma"_cp, "Narozeniny"_cp, "Poznámka"_cp}), 0);
  dir.Write("b.krt", FileBytes({MakeCard("Beneš", "Jan")}));
  ASSERT_EQ(::link("a.krt", "kopie.csv"), 0);
  ASSERT_EQ(::symlink("a.ksp", "popisky.csv"), 0);
  test::StoreRig screens;
  ASSERT_EQ(screens.file.Open(screens.fs, "b.krt", OpenMode::ReadWrite), 0);
  const std::vector<std::string> names = dir.Names();
  std::vector<std::string> before;
  before.reserve(names.size());
  for (const std::string& name : names) before.push_back(dir.Read(name));
  const std::string own = ": to je sama vyvážená kartotéka; nic nezměněno\n";
  const std::string captions = ": to je soubor popisků vyvážené kartotéky; nic nezměněno\n";
  const std::string held = ": soubor má otevřený jiná kopie programu Dorano; nic nezměněno\n";
  const struct {
    std::string target, message;
  } cases[] = {
      {"a.krt", own},      {"./a.krt", own},          {"kopie.csv", own},
      {"a.ksp", captions}, {"popisky.csv", captions}, {"b.krt", held},
  };
  for (const char* format : {"vcard", "csv"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(format) + " into " + c.target);
      EXPECT_EQ(Run({"--export", format, "a.krt", "--output", c.target}), 4);
      EXPECT_EQ(err.str(), "dorano: " + c.target + c.message);
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(dir.Names(), names);
      for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(dir.Read(names[i]), before[i]) << names[i];
    }
  }
}

// Where no new file can be made beside the target (a folder its user may
// not write), the export is refused and the old file stays whole; it is never
// written over in place, where a full disk or a file-size limit would leave
// it cut. A write refused for the new file leaves no trace either.
TEST_F(ImportExportTest, AnExportIsRefusedWhereItCannotBeWrittenBesideTheOldFile) {
  dir.Write("a.krt", FileBytes({MakeCard("Adam", "Karel"), MakeCard("Čapek", "Josef")}));
  const struct {
    const char* what;
    const char* failing;
    int error;
    const char* reason;
  } cases[] = {
      {"a folder that refuses new files", "open CreateExclusive", EACCES, "chybí oprávnění"},
      {"a full disk", "write .out.dorano-tmp", ENOSPC, "disk je plný"},
      {"a file-size limit", "write .out.dorano-tmp", EFBIG, "soubor by byl příliš velký"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("out", "an earlier export, longer than nothing");
    fs.FailCallsStartingWith(c.failing, c.error);
    fs.ClearTrace();
    EXPECT_EQ(Run({"--export", "csv", "a.krt", "--output", "out"}), 4);
    fs.ClearFailures();
    EXPECT_EQ(err.str(), "dorano: out: soubor nelze zapsat ("s + c.reason + "); nic nezměněno\n");
    EXPECT_EQ(dir.Read("out"), "an earlier export, longer than nothing");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.krt", "out"}));
    for (const std::string& call : fs.trace()) EXPECT_FALSE(call.starts_with("write out")) << call;
  }
}

// Names as long as the system takes them (255 bytes) are card files and
// exports like any other, once the card file is there (no new one gets a
// name longer than the screens take).
TEST_F(ImportExportTest, NamesUpToTheSystemsLimitAreImportedAndExported) {
  dir.Write("c.vcf", "BEGIN:VCARD\r\nN:Bureš;Jan;;;\r\nEND:VCARD\r\n");
  for (const std::size_t length : {231u, 232u, 255u}) {
    SCOPED_TRACE(length);
    const std::string card = std::string(length - 4, 'k') + ".krt";
    const std::string csv = std::string(length - 4, 'v') + ".csv";
    dir.Write(card, "");
    ASSERT_EQ(Run({"--import", "c.vcf", card}), 0) << err.str();
    ASSERT_EQ(Run({"--export", "csv", card, "--output", csv}), 0) << err.str();
    EXPECT_NE(dir.Read(csv).find("Bureš"), std::string::npos);
    ASSERT_EQ(Run({"--import", "c.vcf", card, "--keep-duplicates"}), 0) << err.str();
    EXPECT_EQ(Cards(card).size(), 2u);
    for (const std::string& name : dir.Names()) EXPECT_EQ(name.find("dorano-tmp"), std::string::npos) << name;
  }
}

// A failure while the import changes the card file names what failed, as the
// screens' run-time report does, not a read that went well.
TEST_F(ImportExportTest, AFailureWhileTheCardFileIsChangedNamesTheOperation) {
  dir.Write("a.krt", FileBytes({MakeCard("Adam", "Karel")}));
  dir.Write("c.vcf", "BEGIN:VCARD\r\nN:Bureš;Jan;;;\r\nEND:VCARD\r\n");
  // The size of the card file, asked for again once its changes begin.
  const int sizesBefore = fs.calls(test::FileCall::Size);
  ASSERT_EQ(Run({"--import", "c.vcf", "a.krt", "--dry-run"}), 0);
  fs.FailCall(test::FileCall::Size, fs.calls(test::FileCall::Size) - sizesBefore + 1, EIO, true);
  EXPECT_EQ(Run({"--import", "c.vcf", "a.krt"}), 4);
  fs.ClearFailures();
  EXPECT_EQ(err.str(),
            "dorano: a.krt: kartotéku nelze použít: zjištění velikosti (chyba vstupu či výstupu); nic nezměněno\n");
  EXPECT_EQ(Cards("a.krt").size(), 1u);
}

// Names from the command line are the system's bytes: a card file, its
// caption file and an export are made or written under exactly the names
// given, whether or not the code page can spell them (a new card file only
// of a name it can, which the screens open), and so is standard input's
// spool in $TMPDIR.
TEST_F(ImportExportTest, CommandLineNamesReachTheDiskAsGiven) {
  dir.Write("c.vcf", "BEGIN:VCARD\r\nN:Bureš;Jan;;;\r\nEND:VCARD\r\n");
  const struct {
    const char* cardFile;
    const char* captionFile;  // nullptr: the card file is there before, without one
    const char* output;
  } cases[] = {
      {"adresář.krt", "adresář.ksp", "výstup.vcf"},
      {"日本.krt", nullptr, "出力.vcf"},
      {"Ďáblice €", nullptr, "€"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cardFile);
    if (c.captionFile == nullptr) dir.Write(c.cardFile, "");
    const std::vector<std::string> before = dir.Names();
    ASSERT_EQ(Run({"--import", "c.vcf", c.cardFile}), 0) << err.str();
    EXPECT_EQ(Cards(c.cardFile), std::vector<Card>{MakeCard("Bureš", "Jan")});
    ASSERT_EQ(Run({"--export", "vcard", c.cardFile}), 0) << err.str();
    const std::string printed = out.str();
    EXPECT_NE(printed.find("N:Bureš;Jan"), std::string::npos) << printed;
    ASSERT_EQ(Run({"--export", "vcard", c.cardFile, "--output", c.output}), 0) << err.str();
    EXPECT_EQ(dir.Read(c.output), printed);
    std::vector<std::string> expected = before;
    expected.push_back(c.output);
    if (c.captionFile != nullptr) expected.insert(expected.end(), {c.cardFile, c.captionFile});
    std::ranges::sort(expected);
    EXPECT_EQ(dir.Names(), expected);
  }

  ASSERT_EQ(system(("mkdir '" + dir.path() + "/日本'").c_str()), 0);
  const char* oldTmpdir = std::getenv("TMPDIR");
  const std::string kept = oldTmpdir ? oldTmpdir : "";
  setenv("TMPDIR", (dir.path() + "/日本").c_str(), 1);
  fs.ClearTrace();
  const int code =
      Run({"--import", "-", "a.krt", "--from", "vcard"}, "BEGIN:VCARD\r\nN:Ryba;Jakub;;;\r\nEND:VCARD\r\n");
  oldTmpdir ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR");
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_TRUE(std::ranges::any_of(fs.trace(), [&](const std::string& call) {
    return call.starts_with("open CreateExclusive " + dir.path() + "/日本/");
  })) << testing::PrintToString(fs.trace());
  EXPECT_EQ(Cards("a.krt"), std::vector<Card>{MakeCard("Ryba", "Jakub")});
}

// Cards of every kind of text, in a file sorted as the program keeps it,
// under captions in an order of their own.
std::vector<Card> RoundTripCards(std::size_t count) {
  std::mt19937 random(7);
  const auto pick = [&](std::initializer_list<const char*> words) {
    return std::string(words.begin()[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)]);
  };
  std::vector<Card> cards;
  for (std::size_t i = 0; i < count; ++i) {
    Card card;
    card.surname.Assign(
        Cp852FromUtf8(pick({"Novák", "Čapková", "Chalupa", "Ďurčo", "Šťastný", "O'Brien"}) + std::to_string(i % 97)));
    card.firstName.Assign(Cp852FromUtf8(pick({"Jan", "Eva", "Žofie", "Ludmila Marie", ""})));
    card.street.Assign(Cp852FromUtf8("Dlouhá " + std::to_string(i) + ", byt; \"A\""));
    card.city.Assign(Cp852FromUtf8(pick({"Praha 1", "Brno", "Ústí nad Labem", "Kostelec n. Č. l."})));
    card.postCode.Assign(std::to_string(10000 + i % 89999));
    card.phone1.Assign("+420 6" + std::to_string(10000000 + i));
    if (i % 3) card.phone2.Assign("(02) 1234-" + std::to_string(i % 1000));
    card.email.Assign("u" + std::to_string(i) + "@example.cz");
    if (i % 2) card.web.Assign("https://example.cz/~u" + std::to_string(i) + "?a=1&b=2");
    card.custom1.Assign(Cp852FromUtf8(pick({"pozn. \\ s lomítkem", "řádek, čárka; středník", "=1+2", ""})));
    if (i % 4) card.custom2.Assign(Cp852FromUtf8(pick({"ACME s.r.o.", "Lidové noviny, a.s."})));
    if (i % 5) card.custom3.Assign(std::to_string(1 + i % 28) + ". " + std::to_string(1 + i % 12) + ". 1970");
    cards.push_back(card);
  }
  return cards;
}

TEST_F(ImportExportTest, TenThousandCardsGoOutAndComeBackTheSame) {
  {
    CardFile file;
    ASSERT_EQ(file.Open(fs, "a.krt", OpenMode::CreateExclusive), 0);
    const std::vector<Card> cards = RoundTripCards(kMaxCards);
    ASSERT_TRUE(InsertCardsSorted(file, cards));
    ASSERT_EQ(file.Commit(), 0);
  }
  const CustomLabels captions = {"Poznámka"_cp, "Firma"_cp, "Narozeniny"_cp};
  ASSERT_EQ(SaveCaptions(fs, "a.krt", captions), 0);
  for (const char* format : {"vcard", "csv"}) {
    SCOPED_TRACE(format);
    const std::string exported = std::string("out.") + (format == std::string("vcard") ? "vcf" : "csv");
    const std::string imported = std::string(format) + ".krt";
    ASSERT_EQ(Run({"--export", format, "a.krt", "--output", exported}), 0) << err.str();
    // The cards share phone numbers, as colleagues do: merged, they would
    // not come back as they went.
    ASSERT_EQ(Run({"--import", exported, imported, "--no-merge"}), 0) << err.str();
    EXPECT_EQ(err.str(), "dorano: načteno 10000 karet\n");
    EXPECT_TRUE(Cards(imported) == Cards("a.krt"));
    EXPECT_EQ(LoadCaptions(fs, imported), captions);
  }
}

// A source large enough to be read on several threads: cards with notices
// of every kind (captions cut, captions that disagree, phones and fields not
// taken, stray lines), duplicates far apart, a caption named far from the
// start.
std::string LargeVcardSource() {
  std::string source =
      "BEGIN:VCARD\r\nN:Prvn\xC3\xAD;Karta\r\nX-DORANO-FIELD1;X-CAPTION=Popis del\xC5\xA1\xC3\xAD ne\xC5\xBE "
      "\xC4\x8Dtrn\xC3\xA1\x63t:x\r\nTEL:601000001\r\nTEL:2\r\nTEL:3\r\nEND:VCARD\r\n";
  for (int i = 0; i < 4500; ++i) {
    source += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Karta " + std::to_string(i % 3000) + ";Jana;;;\r\n";
    if (i % 400 == 7) source += "TEL:601000001\r\nTEL:2\r\nTEL:3\r\n";
    if (i % 900 == 5) source += "ORG:Star\xE1 firma\r\n";
    if (i % 1000 == 3) source += "smeti\r\n";
    // The second free field named far on, the first otherwise than at first.
    if (i % 1500 == 1400)
      source += "X-DORANO-FIELD1;X-CAPTION=Jin\xC3\xBD:a\r\nX-DORANO-FIELD2;X-CAPTION=Druh\xC3\xBD:b\r\n";
    source += "NOTE:" + std::string(i % 150, 'n') + "\r\nEND:VCARD\r\n";
    if (i % 700 == 1) source += "mezi kartami\r\n";
  }
  return source;
}

// A source large enough to be read on several threads is reported and taken
// as one reading from its start takes it: the captions from the whole source
// and their notices before the first card's, every line number, duplicates and merges across the whole source,
// the legacy character set's notice once.
TEST_F(ImportExportTest, ALargeSourceReadsAsInOnePass) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor: the import reads in one pass";
  const std::string source = LargeVcardSource();
  ASSERT_GT(source.size(), 600000u);
  dir.Write("velky.vcf", source);

  std::ostringstream expected;
  Reporter report(expected, "velky.vcf");
  CardFile none;
  Collector onePass(report, none, std::nullopt, ImportMatching::kMerge);
  StringByteSource captionsSource(source);
  NewFileCaptions captions;
  ASSERT_EQ(ReadVcardCaptions(captionsSource, captions), 0);
  onePass.SettleCaptions(captions);
  std::istringstream whole(source);
  ReadVcards(
      whole, {}, [&](const Contact& contact) { onePass.Take(contact); },
      [&](ContactNotice&& notice) { onePass.Notice(notice); });
  report.Plain(ImportSummary(onePass.tally()));

  // The cards with the first card's phones, far on, are merged into it
  // across the stretches.
  ASSERT_NE(expected.str().find("sloučeno s kartou z velky.vcf:1\n"), std::string::npos);
  ASSERT_EQ(Run({"--import", "velky.vcf", "velky.krt"}), 0);
  EXPECT_EQ(err.str(), expected.str());
  // The same cards; the file has them sorted.
  const auto sorted = [](const std::vector<Card>& cards) {
    std::vector<std::string> records;
    records.reserve(cards.size());
    for (const Card& card : cards) records.push_back(FileBytes({card}));
    std::ranges::sort(records);
    return records;
  };
  EXPECT_EQ(sorted(Cards("velky.krt")), sorted(onePass.cards()));
  EXPECT_EQ(std::optional(LoadCaptions(fs, "velky.krt")), onePass.captions());
  EXPECT_EQ(LoadCaptions(fs, "velky.krt")[1].view(), Cp852FromUtf8("Druhý"));
  const std::string told = err.str();
  std::size_t disagreements = 0;
  for (std::size_t at = told.find("popsána jinak"); at != std::string::npos; at = told.find("popsána jinak", at + 1))
    ++disagreements;
  EXPECT_EQ(disagreements, 1u) << told;
}

// A read that fails, once or from any point on, while the stretches are read
// on several threads (or the source is looked through for a new file's
// captions): the import ends with the failure's message and its code,
// and the card file is as it was, or not there.
TEST_F(ImportExportTest, ALargeSourceThatCannotBeReadToItsEndChangesNothing) {
  dir.Write("velky.vcf", LargeVcardSource());
  const std::string original = FileBytes({MakeCard("Adam", "Karel"), MakeCard("Karta 7", "Jana")});
  dir.Write("a.krt", original);
  const std::vector<std::string> names = dir.Names();
  for (const char* target : {"a.krt", "nova.krt"}) {
    const int readsBefore = fs.calls(test::FileCall::Read);
    ASSERT_EQ(Run({"--import", "velky.vcf", target, "--dry-run"}), 0) << err.str();
    const int reads = fs.calls(test::FileCall::Read) - readsBefore;
    ASSERT_GT(reads, 20);
    for (const bool andLater : {false, true}) {
      // Each of the first reads (the captions', the stretches' starts),
      // then reads spread over the rest.
      for (int k = 1; k <= reads; k += k < 8 ? 1 : reads / 6) {
        SCOPED_TRACE(std::string(target) + ": read " + std::to_string(k) + (andLater ? " and later ones" : "") +
                     " failing");
        fs.FailCall(test::FileCall::Read, k, EIO, andLater);
        const int code = Run({"--import", "velky.vcf", target});
        fs.ClearFailures();
        EXPECT_TRUE(code == 3 || code == 4) << code;
        EXPECT_TRUE(err.str().ends_with("(chyba vstupu či výstupu)\n") ||
                    err.str().ends_with("(chyba vstupu či výstupu); nic nezměněno\n"))
            << err.str().substr(err.str().size() - std::min<std::size_t>(200, err.str().size()));
        // Not compared as strings, whose difference would fill the screen.
        EXPECT_TRUE(dir.Read("a.krt") == original);
        EXPECT_EQ(dir.Names(), names);
      }
    }
  }
}

TEST(ImportSummaryTest, CountsTakeTheirCzechForms) {
  const struct {
    ImportTally tally;
    const char* line;
  } cases[] = {
      {{0, 0, 0, 0}, "načteno 0 karet"},
      {{1, 1, 0, 1}, "načtena 1 karta, přeskočena 1 (duplicitní 1), zkráceno 1 pole"},
      {{4, 0, 2, 3}, "načteny 4 karty, přeskočeny 2 (prázdné 2), zkrácena 3 pole"},
      {{212, 2, 1, 5}, "načteno 212 karet, přeskočeny 3 (duplicitní 2, prázdné 1), zkráceno 5 polí"},
      {{22, 20, 1, 22}, "načteno 22 karet, přeskočeno 21 (duplicitní 20, prázdné 1), zkráceno 22 polí"},
      {{5, 1, 0, 0, 12}, "načteno 5 karet, sloučeno 12, přeskočena 1 (duplicitní 1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ImportSummary(c.tally), c.line);
}

}  // namespace
}  // namespace dorano
