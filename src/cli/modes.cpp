#include "cli/modes.h"

namespace dorano {

const std::vector<Mode>& CommandLineModes() {
  static const std::vector<Mode> modes = {
      {.name = "--help", .shortName = "-h", .help = "vypíše tuto nápovědu a skončí", .run = RunHelp},
      {.name = "--version", .help = "vypíše verzi programu a skončí", .run = RunVersion},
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
      {"0", "hotovo; obrazovky skončily potvrzeným koncem"},
      {"1", "--query nic nenašel; terminál nelze použít, nebo nastala nečekaná chyba"},
      {"2", "příkazovou řádku nelze použít"},
      {"3", "vstup (zprávu, datum) nelze přečíst"},
      {"4", "kartotéku nelze otevřít, zamknout ani zapsat"},
      {"5", "kartotéka by měla víc než 10 000 karet; nic se nezměnilo"},
      {"128+N", "obrazovky ukončil signál N"},
      {"jiný", "číslo chyby systému u souboru, který nešel přečíst nebo zapsat"},
  };
  return statuses;
}

}  // namespace dorano
