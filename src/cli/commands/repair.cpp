// --repair KARTOTÉKA: mends the card file in place (its old bytes kept as
// KARTOTÉKA.bak) and prints what it mended and what it could not.
#include <cerrno>

#include "cli/card_file_findings.h"
#include "cli/modes.h"
#include "store/card_file_check.h"
#include "text/visible_text.h"

namespace dorano {

// Gives kCardFileExitCode when the file cannot be opened or is no card file, 1 when the repair
// could not be stored, and otherwise the result of FinishOutput.
int RunRepair(const ParsedArgs& args, CliEnv& env) {
  const std::string& name = args.operands.front();
  RepairResult result;
  bool openError = false;
  if (const int error = RepairCardFile(env.fs, name, result, openError, env.lockWait)) {
    // openError tells a failure to open the file from a later one; only then does EWOULDBLOCK mean
    // that another copy holds it.
    if (openError) {
      const char* why =
          error == EWOULDBLOCK ? "kartotéku má otevřenou jiná kopie programu" : "kartotéku nelze otevřít pro změny";
      env.err << CardFileErrorLine(name, why, error) << "\n";
      return kCardFileExitCode;
    }
    env.err << CardFileErrorLine(name, "opravu nelze uložit, soubor zůstal, jak byl", error) << "\n";
    return 1;
  }
  // A return of 0 does not yet mean a card file: the recognition has to be checked before the
  // findings are printed.
  if (result.recognition != Recognition::kCardFile) {
    env.err << "dorano: " << name << ": " << NoCardFileText(result.recognition, result.before) << "; nic nezměněno\n";
    return kCardFileExitCode;
  }
  for (const std::string& line : CardFileFindings(name, result.before)) env.out << line << "\n";
  const std::string shownName = VisibleText(name);
  // The .bak file is named only when something changed.
  if (result.changed) {
    env.out << shownName << ": opraveno, karet: " << result.before.records << "; původní obsah je v " << shownName
            << ".bak\n";
  } else {
    env.out << shownName << ": nic k opravě\n";
  }
  return FinishOutput(env);
}

}  // namespace dorano
