#include "cli/modes.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "support/fixed_calendar.h"

namespace dorano {
namespace {

class ModesTest : public testing::Test {
 protected:
  // The command line as the program's entry parses and runs it.
  int Run(const std::vector<std::string>& args) {
    const auto parsed = ParseCommandLine(args, CommandLineModes());
    const auto& accepted = std::get<ParsedArgs>(parsed);
    return accepted.mode->run(accepted, env);
  }

  PosixFileSystem fs;
  test::FixedDateCalendar calendar;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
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
  EXPECT_EQ(out.str(),
            "Dorano – program na správu kontaktů. Vede kartotéky kontaktů v českém\n"
            "abecedním pořadí na textové obrazovce 80 × 25 znaků; karty jsou v souborech\n"
            "*.krt v kódové stránce 852.\n"
            "\n"
            "Použití:\n"
            "  dorano [KARTOTÉKA]\n"
            "  dorano --help\n"
            "  dorano --version\n"
            "  dorano --import ZDROJ KARTOTÉKA [--from vcard|csv] [--charset SADA] [--dry-run] [--strict] "
            "[--keep-duplicates]\n"
            "  dorano --export vcard|csv KARTOTÉKA [--output SOUBOR]\n"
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
            "  --import ZDROJ KARTOTÉKA      přidá kontakty z vCard či CSV („-“: vstup)\n"
            "    --from vcard|csv            formát zdroje (jinak podle přípony či obsahu)\n"
            "    --charset SADA              znaková sada zdroje, není-li v UTF-8\n"
            "    --dry-run                   vše ověří a ohlásí, ale nic nezapíše\n"
            "    --strict                    nic nezapíše, má-li se něco ztratit\n"
            "    --keep-duplicates           převezme i karty shodné s jinými\n"
            "  --export vcard|csv KARTOTÉKA  vypíše karty jako vCard 3.0 či CSV v UTF-8\n"
            "    --output SOUBOR             do souboru místo na standardní výstup\n"
            "  --check KARTOTÉKA             vypíše, co je v kartotéce špatně; nic nezmění\n"
            "  --repair KARTOTÉKA            opraví kartotéku; původní obsah uloží jako KARTOTÉKA.bak\n"
            "  --                            ukončí volby: další argumenty jsou jména souborů, i když začínají „-“\n"
            "\n"
            "Návratový kód:\n"
            "  0      hotovo: obrazovky skončily potvrzeným koncem, nápověda nebo verze je vypsána\n"
            "  1      s --strict: něco by se zkrátilo či vynechalo, nic nezapsáno;\n"
            "         --check našel v kartotéce chyby, --repair nemohl uložit opravu;\n"
            "         jinak terminál nebo výstup nelze použít, nebo nastala nečekaná chyba\n"
            "  2      příkazovou řádku nelze použít\n"
            "  3      zdroj importu nelze přečíst ani rozebrat\n"
            "  4      kartotéku či výstup nelze otevřít, zamknout ani zapsat; nic nezměněno\n"
            "  5      kartotéka by měla víc než 10 000 karet; nic nezměněno\n"
            "  128+N  obrazovky ukončil signál N\n"
            "  jiný   číslo chyby systému u souboru, který obrazovky nemohly přečíst nebo zapsat\n");
}

TEST_F(ModesTest, HelpShowsEachModesUsageAndOptionsUnderIt) {
  const std::vector<Mode> modes = {
      {.name = "--list",
       .operands = "KARTOTÉKA",
       .help = "vypíše karty",
       .minOperands = 1,
       .maxOperands = 1,
       .options = {{"--format", "tsv|text", "podoba výpisu"}}},
  };
  const std::string help = HelpText(modes, {{"3", "karta chybí"}});
  EXPECT_NE(help.find("\n  dorano --list KARTOTÉKA [--format tsv|text]\n"), std::string::npos) << help;
  EXPECT_NE(help.find("\n  --list KARTOTÉKA     vypíše karty\n"
                      "    --format tsv|text  podoba výpisu\n"
                      "  --                   ukončí volby"),
            std::string::npos)
      << help;
  EXPECT_NE(help.find("\nNávratový kód:\n  3  karta chybí\n"), std::string::npos) << help;
}

TEST_F(ModesTest, OutputThatCannotBeWrittenIsReportedAndFails) {
  out.setstate(std::ios::badbit);
  EXPECT_EQ(Run({"--version"}), 1);
  EXPECT_EQ(err.str(), "dorano: výstup nelze zapsat\n");
}

}  // namespace
}  // namespace dorano
