/*
 * Ends a mode; a write that failed earlier also gives 1, since the stream stays failed.
 */
#include "cli/mode.h"

namespace dorano {

int FinishOutput(CliEnv& env) {
  if (env.out.flush()) return 0;
  env.err << "dorano: výstup nelze zapsat\n";
  return 1;
}

}  // namespace dorano
