// --check KARTOTÉKA: reads the card file whole and prints what is wrong with
// it, one line each on standard output; nothing is changed.
#include "cli/card_file_findings.h"
#include "cli/modes.h"
#include "store/card_file_check.h"
#include "text/visible_text.h"

namespace dorano {

int RunCheck(const ParsedArgs& args, CliEnv& env) {
  const std::string& name = args.operands.front();
  CardFileReport report;
  if (const int error = CheckCardFile(env.fs, name, report)) {
    env.err << CardFileErrorLine(name, "kartotéku nelze přečíst", error) << "\n";
    return kCardFileExitCode;
  }
  const std::vector<std::string> findings = CardFileFindings(name, report);
  for (const std::string& line : findings) env.out << line << "\n";
  if (findings.empty()) env.out << VisibleText(name) << ": v pořádku, karet: " << report.records << "\n";
  const int written = FinishOutput(env);
  return written ? written : findings.empty() ? 0 : 1;
}

}  // namespace dorano
