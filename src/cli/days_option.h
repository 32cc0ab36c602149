// The --days option of the birthday and name-day lists: how many days, today
// included, the list looks ahead.
#pragma once

#include <optional>

#include "cli/mode.h"

namespace dorano {

inline constexpr int kDefaultDays = 14;
// A year and its leap day: every birthday falls inside, later days add none.
inline constexpr int kMaxDays = 366;

// The days the command line asks for (kDefaultDays without the option), or
// nothing after the usage error's line on env.err.
std::optional<int> DaysOption(const ParsedArgs& args, CliEnv& env);

}  // namespace dorano
