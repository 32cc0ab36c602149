// --version: the program's name and version on standard output.
#include "cli/modes.h"
#include "platform/program_version.h"
#include "text/cp852.h"

namespace dorano {

int RunVersion(const ParsedArgs& /*args*/, CliEnv& env) {
  env.out << "dorano " << Utf8FromCp852(kProgramVersion) << "\n";
  return FinishOutput(env);
}

}  // namespace dorano
