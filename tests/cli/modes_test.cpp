/*
 * Checks the version, the help and the report of an output that fails. The fixture parses
 * arguments with the real table of modes and runs the chosen mode on string streams, so a test
 * calls Run and then reads out and err. Tests of the help's layout call HelpText directly, with
 * the real table or with a small one of their own, and the check of the examples walks the real
 * table without running anything.
 */
#include "cli/modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/command_line.h"
#include "support/fixed_calendar.h"

namespace dorano {
namespace {

// GoogleTest builds a new fixture for each test, so the streams start empty and a stream state set
// by one test can't reach the next.
class ModesTest : public testing::Test {
 protected:
  // The command line as the program's entry parses and runs it.
  int Run(const std::vector<std::string>& args) {
    const auto parsed = ParseCommandLine(args, CommandLineModes());
    // Arguments the parser refuses leave a UsageError in the variant; std::get then throws
    // std::bad_variant_access, which GoogleTest reports as a failure of the test.
    const auto& accepted = std::get<ParsedArgs>(parsed);
    return accepted.mode->run(accepted, env);
  }

  PosixFileSystem fs;
  test::FixedDateCalendar calendar;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  // Stays below the five members it is built from, because members are initialised in the order of
  // their declaration. Streams can't be copied, so env refers to these very objects, and what a
  // mode writes can be read from out and err.
  CliEnv env{fs, calendar, in, out, err};
};

TEST_F(ModesTest, VersionNamesTheProgramAndItsVersion) {
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out.str(), "dorano 01.041\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(ModesTest, HelpListsTheScreensTheModesAndTheExitCodes) {
  EXPECT_EQ(Run({"-h"}), 0);
  EXPECT_EQ(err.str(), "");
  // The whole text is compared, so any change to a mode's wording, options, example or place in
  // the table, or to an exit code, has to be repeated here. The descriptions start two spaces
  // after the widest entry: "  --export vcard|csv KARTOTÉKA" takes 30 columns, so they all begin
  // after column 32.
  EXPECT_EQ(out.str(),
            "Dorano – program na správu kontaktů. Vede kartotéky kontaktů v českém\n"
            "abecedním pořadí na textové obrazovce 80 × 25 znaků; karty jsou v souborech\n"
            "*.krt v kódové stránce 852.\n"
            "\n"
            "Použití:\n"
            "  dorano [KARTOTÉKA]\n"
            "  dorano --help\n"
            "  dorano --version\n"
            "  dorano --import ZDROJ KARTOTÉKA [--from vcard|csv|abook] [--charset SADA]\n"
            "      [--dry-run] [--strict] [--no-merge] [--keep-duplicates]\n"
            "  dorano --export vcard|csv KARTOTÉKA [--output SOUBOR]\n"
            "  dorano --query TEXT KARTOTÉKA...\n"
            "  dorano --add-email KARTOTÉKA [--quiet]\n"
            "  dorano --list KARTOTÉKA [--format tsv|text]\n"
            "  dorano --birthdays KARTOTÉKA... [--days N]\n"
            "  dorano --namedays KARTOTÉKA... [--days N]\n"
            "  dorano --check KARTOTÉKA\n"
            "  dorano --repair KARTOTÉKA\n"
            "\n"
            "Bez volby spustí obrazovky programu v aktuální složce: s KARTOTÉKOU její\n"
            "seznam karet, jinak informační okno a hlavní nabídku. Použije se jen první\n"
            "KARTOTÉKA, jak je napsána (nejvýše 12 znaků). Obrazovky potřebují terminál\n"
            "nejméně 80 × 25 znaků v kódování UTF-8.\n"
            "\n"
            "Volby:\n"
            "  -h, --help                    vypíše tuto nápovědu a skončí\n"
            "  --version                     vypíše verzi programu a skončí\n"
            "  --import ZDROJ KARTOTÉKA      přidá kontakty z vCard, CSV, abook („-“: vstup)\n"
            "    --from vcard|csv|abook      formát zdroje (jinak podle přípony či obsahu)\n"
            "    --charset SADA              znaková sada zdroje, není-li v UTF-8\n"
            "    --dry-run                   vše ověří a ohlásí, ale nic nezapíše\n"
            "    --strict                    nic nezapíše, má-li se něco ztratit\n"
            "    --no-merge                  nesloučí karty téže osoby, vynechá jen shodné\n"
            "    --keep-duplicates           převezme i karty shodné s jinými, nic nesloučí\n"
            "  --export vcard|csv KARTOTÉKA  vypíše karty jako vCard 3.0 či CSV v UTF-8\n"
            "    --output SOUBOR             do souboru místo na standardní výstup\n"
            "  --query TEXT KARTOTÉKA...     adresy s TEXTEM pro poštovní program\n"
            "  --add-email KARTOTÉKA         odesílatele zprávy ze vstupu přidá jako kartu\n"
            "    --quiet                     po úspěchu nic nevypíše\n"
            "  --list KARTOTÉKA              vypíše všechny karty v pořadí souboru\n"
            "    --format tsv|text           tsv (výchozí): všechna pole; text: jména\n"
            "  --birthdays KARTOTÉKA...      narozeniny v příštích dnech (pole Narozeniny)\n"
            "    --days N                    dní včetně dneška (jinak 14)\n"
            "  --namedays KARTOTÉKA...       svátky v příštích dnech\n"
            "    --days N                    dní včetně dneška (jinak 14)\n"
            "  --check KARTOTÉKA             vypíše, co je v kartotéce špatně; nic nezmění\n"
            "  --repair KARTOTÉKA            opraví kartotéku (původní zůstane v .bak)\n"
            "  --                            konec voleb: dál jen jména souborů, i s „-“\n"
            "\n"
            "Příklady:\n"
            "  dorano --import telefon.vcf adresy.krt\n"
            "  dorano --export csv adresy.krt --output adresy.csv\n"
            "  dorano --query novak adresy.krt prace.krt\n"
            "  dorano --add-email adresy.krt < zprava.eml\n"
            "  dorano --list adresy.krt --format text\n"
            "  dorano --birthdays adresy.krt rodina.krt --days 30\n"
            "  dorano --namedays adresy.krt --days 7\n"
            "  dorano --check adresy.krt\n"
            "  dorano --repair adresy.krt\n"
            "\n"
            "Návratový kód:\n"
            "  0      hotovo (varování vypsána); obrazovky skončily potvrzeným koncem\n"
            "  1      s --strict: něco by se zkrátilo či vynechalo, nic nezapsáno;\n"
            "         --query nic nenašel, --check našel chyby, --repair nemohl uložit;\n"
            "         jinak terminál nebo výstup nelze použít, nebo nastala nečekaná chyba\n"
            "  2      příkazovou řádku nelze použít\n"
            "  3      vstup (zdroj importu, zprávu, datum) nelze přečíst ani rozebrat\n"
            "  4      kartotéku či výstup nelze otevřít, zamknout ani zapsat; nic nezměněno\n"
            "  5      kartotéka by měla víc než 10 000 karet; nic nezměněno\n"
            "  128+N  obrazovky ukončil signál N\n"
            "  jiný   číslo chyby systému u souboru, který nešel přečíst nebo zapsat\n");
}

// A terminal of 80 columns shows every line of the help whole.
TEST_F(ModesTest, HelpLinesFitEightyColumns) {
  // Built from the real table and statuses, so a mode added later is measured too.
  const std::string help = HelpText(CommandLineModes(), ExitStatuses());
  std::size_t start = 0;
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    const std::string line = help.substr(start, end - start);
    // Counts characters, not bytes: a UTF-8 continuation byte has the top bits 10 and is left out.
    // For "č", bytes C4 8D, C4 & C0 is C0 and counts, while 8D & C0 is 80 and doesn't.
    const auto columns = std::count_if(line.begin(), line.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
    // A limit of 79 keeps the last of the 80 columns free.
    EXPECT_LE(columns, 79) << line;
    start = end + 1;
  }
}

TEST_F(ModesTest, HelpShowsEachModesUsageAndOptionsUnderIt) {
  // A table of one mode keeps this test independent of the real modes. No run function is set,
  // since nothing here runs the mode.
  const std::vector<Mode> modes = {
      {.name = "--list",
       .operands = "KARTOTÉKA",
       .help = "vypíše karty",
       .minOperands = 1,
       .maxOperands = 1,
       .options = {{"--format", "tsv|text", "podoba výpisu"}},
       .example = "dorano --list adresy.krt"},
  };
  const std::string help = HelpText(modes, {{"3", "karta chybí"}});
  EXPECT_NE(help.find("\n  dorano --list KARTOTÉKA [--format tsv|text]\n"), std::string::npos) << help;
  // The option's entry is the widest here, 21 columns with its indent of four, so every
  // description starts after column 23. The shorter "  --list KARTOTÉKA" takes 18 columns and is
  // padded with five spaces. The "--" line isn't in the table above: HelpText adds it by itself.
  EXPECT_NE(help.find("\n  --list KARTOTÉKA     vypíše karty\n"
                      "    --format tsv|text  podoba výpisu\n"
                      "  --                   konec voleb"),
            std::string::npos)
      << help;
  // The exit codes have a column width of their own: "3" is followed by two spaces here, but by
  // six in the full help, where "128+N" is the widest code.
  EXPECT_NE(help.find("\nPříklady:\n  dorano --list adresy.krt\n\nNávratový kód:\n  3  karta chybí\n"),
            std::string::npos)
      << help;
}

// The help shows each mode at work, and the table of modes is where a new
// mode would forget it.
TEST_F(ModesTest, EveryModeThatTakesArgumentsHasAnExample) {
  for (const Mode& mode : CommandLineModes()) {
    // Modes without operands, such as --version, need no example.
    if (mode.maxOperands == 0) continue;
    // The space after the name makes the example use this exact mode, not one whose name merely
    // begins the same way.
    EXPECT_TRUE(mode.example.starts_with(std::string("dorano ") + std::string(mode.name) + " ")) << mode.name;
  }
}

TEST_F(ModesTest, OutputThatCannotBeWrittenIsReportedAndFails) {
  // With badbit set before the run, everything written to out is dropped, as on a closed or full
  // output. err is a separate stream and can still carry the message.
  out.setstate(std::ios::badbit);
  // The same arguments give 0 when the output works, so the 1 comes from the failed stream alone.
  EXPECT_EQ(Run({"--version"}), 1);
  EXPECT_EQ(err.str(), "dorano: výstup nelze zapsat\n");
}

}  // namespace
}  // namespace dorano
