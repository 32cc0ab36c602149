/*
 * Keeps the modes and the exit codes as two constant tables, each built on the first call of its
 * function and then shared by its callers. The texts are views of string literals, so the tables
 * own no characters.
 */
#include "cli/modes.h"

namespace dorano {

// ParsedArgs holds a plain pointer to a Mode, which a pointer into this table can serve until the
// program ends, because the vector is static and const and so never moves its elements.
const std::vector<Mode>& CommandLineModes() {
  // The initializers must keep the order in which Mode declares its members, and a member left out
  // keeps its default. So --help, with both operand counts 0, declares no plain arguments, while
  // --import with 2 and 2 declares exactly two.
  static const std::vector<Mode> modes = {
      {.name = "--help", .shortName = "-h", .help = "vypíše tuto nápovědu a skončí", .run = RunHelp},
      {.name = "--version", .help = "vypíše verzi programu a skončí", .run = RunVersion},
      {.name = "--import",
       .operands = "ZDROJ KARTOTÉKA",
       .help = "přidá kontakty z vCard či CSV („-“: vstup)",
       .minOperands = 2,
       .maxOperands = 2,
       .options = {{"--from", "vcard|csv", "formát zdroje (jinak podle přípony či obsahu)"},
                   {"--charset", "SADA", "znaková sada zdroje, není-li v UTF-8"},
                   {"--dry-run", "", "vše ověří a ohlásí, ale nic nezapíše"},
                   {"--strict", "", "nic nezapíše, má-li se něco ztratit"},
                   {"--keep-duplicates", "", "převezme i karty shodné s jinými"}},
       .run = RunImport},
      {.name = "--export",
       .operands = "vcard|csv KARTOTÉKA",
       .help = "vypíše karty jako vCard 3.0 či CSV v UTF-8",
       .minOperands = 2,
       .maxOperands = 2,
       .options = {{"--output", "SOUBOR", "do souboru místo na standardní výstup"}},
       .run = RunExport},
      {.name = "--check",
       .operands = "KARTOTÉKA",
       .help = "vypíše, co je v kartotéce špatně; nic nezmění",
       .minOperands = 1,
       .maxOperands = 1,
       .run = RunCheck},
      {.name = "--repair",
       .operands = "KARTOTÉKA",
       .help = "opraví kartotéku; původní obsah uloží jako KARTOTÉKA.bak",
       .minOperands = 1,
       .maxOperands = 1,
       .run = RunRepair},
  };
  return modes;
}

// A row with an empty code carries on the meaning of the code above it: the three rows from "1" on
// all explain exit code 1.
const std::vector<ExitStatus>& ExitStatuses() {
  // The codes are text of their own, not derived from the constants in the header, so a changed
  // constant needs its row changed too.
  static const std::vector<ExitStatus> statuses = {
      {"0", "hotovo: obrazovky skončily potvrzeným koncem, nápověda nebo verze je vypsána"},
      {"1", "s --strict: něco by se zkrátilo či vynechalo, nic nezapsáno;"},
      {"", "--check našel v kartotéce chyby, --repair nemohl uložit opravu;"},
      {"", "jinak terminál nebo výstup nelze použít, nebo nastala nečekaná chyba"},
      {"2", "příkazovou řádku nelze použít"},
      {"3", "zdroj importu nelze přečíst ani rozebrat"},
      {"4", "kartotéku či výstup nelze otevřít, zamknout ani zapsat; nic nezměněno"},
      {"5", "kartotéka by měla víc než 10 000 karet; nic nezměněno"},
      {"128+N", "obrazovky ukončil signál N"},
      {"jiný", "číslo chyby systému u souboru, který obrazovky nemohly přečíst nebo zapsat"},
  };
  return statuses;
}

}  // namespace dorano
