// The command line's modes in one table, and what the program's exit codes
// mean. A new mode is one entry in the table and one file with its runner,
// declared here; the help and the parser take everything else from its entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/mode.h"

namespace dorano {

// An exit code and its meaning, a row of the help's table.
struct ExitStatus {
  std::string_view code;
  std::string_view meaning;
};

// The exit codes of the modes, as the help's table explains them.
inline constexpr int kStrictExitCode = 1;
// A command line the parser or a mode cannot use.
inline constexpr int kUsageExitCode = 2;
// The input (a source file, a message, a date in a card file) cannot be read
// or parsed at all.
inline constexpr int kInputExitCode = 3;
// A card file cannot be opened, locked or written; nothing was changed.
inline constexpr int kCardFileExitCode = 4;
// The card file would hold more than kMaxCards cards; nothing was changed.
inline constexpr int kTooManyCardsExitCode = 5;

const std::vector<Mode>& CommandLineModes();
const std::vector<ExitStatus>& ExitStatuses();

// The help (UTF-8): what the program is, the usage lines, the options of
// modes and the exit codes.
std::string HelpText(const std::vector<Mode>& modes, const std::vector<ExitStatus>& statuses);

// The runners, one file each.
int RunHelp(const ParsedArgs& args, CliEnv& env);
int RunVersion(const ParsedArgs& args, CliEnv& env);
int RunImport(const ParsedArgs& args, CliEnv& env);
int RunExport(const ParsedArgs& args, CliEnv& env);
int RunQuery(const ParsedArgs& args, CliEnv& env);
int RunAddEmail(const ParsedArgs& args, CliEnv& env);
int RunList(const ParsedArgs& args, CliEnv& env);
int RunBirthdays(const ParsedArgs& args, CliEnv& env);
int RunNameDays(const ParsedArgs& args, CliEnv& env);
int RunCheck(const ParsedArgs& args, CliEnv& env);
int RunRepair(const ParsedArgs& args, CliEnv& env);

}  // namespace dorano
