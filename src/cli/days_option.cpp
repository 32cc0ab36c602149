/*
 * Turns the value of --days into a number from 1 to kMaxDays, or writes a usage error and returns
 * nothing.
 */
#include "cli/days_option.h"

#include "cli/command_line.h"

namespace dorano {

std::optional<int> DaysOption(const ParsedArgs& args, CliEnv& env) {
  const auto given = args.options.find("--days");
  if (given == args.options.end()) return kDefaultDays;
  const std::string& text = given->second;
  int days = 0;
  // At most three characters keep days within 999, so the sum cannot overflow: "007" gives 7, "+7"
  // is refused.
  bool digits = !text.empty() && text.size() <= 3;
  for (const char c : text) {
    digits = digits && c >= '0' && c <= '9';
    if (digits) days = days * 10 + (c - '0');
  }
  if (digits && days >= 1 && days <= kMaxDays) return days;
  env.err << UsageErrorLine(
                 {"volba „--days“ čeká počet dní od 1 do " + std::to_string(kMaxDays) + ", ne „" + text + "“"})
          << "\n";
  return std::nullopt;
}

}  // namespace dorano
