#include "cli/modes.h"

namespace dorano {

const std::vector<Mode>& CommandLineModes() {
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
       .example = "dorano --import telefon.vcf adresy.krt",
       .run = RunImport},
      {.name = "--export",
       .operands = "vcard|csv KARTOTÉKA",
       .help = "vypíše karty jako vCard 3.0 či CSV v UTF-8",
       .minOperands = 2,
       .maxOperands = 2,
       .options = {{"--output", "SOUBOR", "do souboru místo na standardní výstup"}},
       .example = "dorano --export csv adresy.krt --output adresy.csv",
       .run = RunExport},
      {.name = "--query",
       .operands = "TEXT KARTOTÉKA...",
       .help = "adresy s TEXTEM pro poštovní program",
       .minOperands = 2,
       .maxOperands = kAnyCount,
       .example = "dorano --query novak adresy.krt prace.krt",
       .run = RunQuery},
      {.name = "--add-email",
       .operands = "KARTOTÉKA",
       .help = "odesílatele zprávy ze vstupu přidá jako kartu",
       .minOperands = 1,
       .maxOperands = 1,
       .options = {{"--quiet", "", "po úspěchu nic nevypíše"}},
       .example = "dorano --add-email adresy.krt < zprava.eml",
       .run = RunAddEmail},
      {.name = "--list",
       .operands = "KARTOTÉKA",
       .help = "vypíše všechny karty v pořadí souboru",
       .minOperands = 1,
       .maxOperands = 1,
       .options = {{"--format", "tsv|text", "tsv (výchozí): všechna pole; text: jména"}},
       .example = "dorano --list adresy.krt --format text",
       .run = RunList},
      {.name = "--birthdays",
       .operands = "KARTOTÉKA...",
       .help = "narozeniny v příštích dnech (pole Narozeniny)",
       .minOperands = 1,
       .maxOperands = kAnyCount,
       .options = {{"--days", "N", "dní včetně dneška (jinak 14)"}},
       .example = "dorano --birthdays adresy.krt rodina.krt --days 30",
       .run = RunBirthdays},
      {.name = "--namedays",
       .operands = "KARTOTÉKA...",
       .help = "svátky v příštích dnech",
       .minOperands = 1,
       .maxOperands = kAnyCount,
       .options = {{"--days", "N", "dní včetně dneška (jinak 14)"}},
       .example = "dorano --namedays adresy.krt --days 7",
       .run = RunNameDays},
  };
  return modes;
}

const std::vector<ExitStatus>& ExitStatuses() {
  static const std::vector<ExitStatus> statuses = {
      {"0", "hotovo (varování vypsána); obrazovky skončily potvrzeným koncem"},
      {"1", "s --strict: něco by se zkrátilo či vynechalo, nic nezapsáno;"},
      {"", "--query nic nenašel; jinak terminál nebo výstup nelze použít,"},
      {"", "nebo nastala nečekaná chyba"},
      {"2", "příkazovou řádku nelze použít"},
      {"3", "vstup (zdroj importu, zprávu, datum) nelze přečíst ani rozebrat"},
      {"4", "kartotéku či výstup nelze otevřít, zamknout ani zapsat; nic nezměněno"},
      {"5", "kartotéka by měla víc než 10 000 karet; nic nezměněno"},
      {"128+N", "obrazovky ukončil signál N"},
      {"jiný", "číslo chyby systému u souboru, který nešel přečíst nebo zapsat"},
  };
  return statuses;
}

}  // namespace dorano
