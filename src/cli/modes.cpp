#include "cli/modes.h"

namespace dorano {

const std::vector<Mode>& CommandLineModes() {
  static const std::vector<Mode> modes = {
      {.name = "--help", .shortName = "-h", .help = "vypíše tuto nápovědu a skončí", .run = RunHelp},
      {.name = "--version", .help = "vypíše verzi programu a skončí", .run = RunVersion},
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

const std::vector<ExitStatus>& ExitStatuses() {
  static const std::vector<ExitStatus> statuses = {
      {"0", "hotovo: obrazovky skončily potvrzeným koncem, nápověda nebo verze je vypsána"},
      {"1", "terminál nelze použít, nastala nečekaná chyba, kontrola našla chyby nebo opravu nelze uložit"},
      {"2", "příkazovou řádku nelze použít"},
      {"4", "kartotéku nelze otevřít"},
      {"128+N", "obrazovky ukončil signál N"},
      {"jiný", "číslo chyby systému u souboru, který obrazovky nemohly přečíst nebo zapsat"},
  };
  return statuses;
}

}  // namespace dorano
