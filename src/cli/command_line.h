// The command line read before the terminal or any file is touched: which mode
// runs (none: the screens), with which plain arguments and options. Every
// usage error is found here, so a mode starts only with arguments it can use.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "cli/mode.h"

namespace dorano {

// Why the command line cannot be used: a Czech UTF-8 text without the
// program's prefix.
struct UsageError {
  std::string message;
};

// args are the arguments after the program's name (UTF-8). An argument that
// starts with "-" (other than "-" alone, a plain one) is an option of modes (a mode's name, or an option of the
// mode given); "--" makes every later argument a plain one. Options and plain
// arguments may come in any order; a value follows its option or is joined to
// it with "=". The argument after the name of a mode whose first plain
// argument follows it is that argument, whatever it begins with. The modes
// point into modes, which must outlive the result.
std::variant<ParsedArgs, UsageError> ParseCommandLine(const std::vector<std::string>& args,
                                                      const std::vector<Mode>& modes);

// The one line a usage error prints on standard error, with the way to the help.
std::string UsageErrorLine(const UsageError& error);

// "dorano --export FORMÁT KARTOTÉKA [--output SOUBOR]"
std::string UsageLine(const Mode& mode);

}  // namespace dorano
