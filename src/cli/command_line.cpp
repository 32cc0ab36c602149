/*
 * Sorts the arguments in one pass into a mode, its options and plain operands, then checks them
 * against each other once the whole line is known. The late checks are what let an option stand
 * before its mode. The first error found ends the parsing. The result points into the caller's
 * mode table.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "text/visible_text.h"

namespace dorano {
namespace {

std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

const Mode* FindMode(const std::vector<Mode>& modes, std::string_view name) {
  for (const Mode& mode : modes)
    if (name == mode.name || (!mode.shortName.empty() && name == mode.shortName)) return &mode;
  return nullptr;
}

// Searches the options of every mode, as the mode may not be known yet. The first match decides
// whether a value is expected, so modes sharing an option name must agree on that.
const ModeOption* FindOption(const std::vector<Mode>& modes, std::string_view name) {
  for (const Mode& mode : modes)
    for (const ModeOption& option : mode.options)
      if (name == option.name) return &option;
  return nullptr;
}

bool TakesOption(const Mode& mode, std::string_view name) {
  return std::ranges::any_of(mode.options, [name](const ModeOption& option) { return option.name == name; });
}

// „--export“, „--list“: the modes an option belongs to.
std::string ModesTaking(const std::vector<Mode>& modes, std::string_view name) {
  std::string names;
  for (const Mode& mode : modes) {
    if (!TakesOption(mode, name)) continue;
    if (!names.empty()) names += ", ";
    names += Quoted(mode.name);
  }
  return names;
}

}  // namespace

std::variant<ParsedArgs, UsageError> ParseCommandLine(const std::vector<std::string>& args,
                                                      const std::vector<Mode>& modes) {
  ParsedArgs parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" names standard input, as in every tool that reads files.
    if (optionsEnded || !arg.starts_with('-') || arg == "-") {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Only arguments with two dashes are split, at the first "=": "--output=a=b" gives the name
    // "--output" and the value "a=b". Otherwise npos makes the substr below take the whole
    // argument.
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const std::optional<std::string> joinedValue =
        equals == std::string::npos ? std::nullopt : std::optional(arg.substr(equals + 1));

    if (const Mode* mode = FindMode(modes, name)) {
      if (joinedValue) return UsageError{"volba " + Quoted(name) + " nemá hodnotu"};
      // Repeating the same mode is accepted; only two different ones clash.
      if (parsed.mode != nullptr && parsed.mode != mode)
        return UsageError{"volby " + Quoted(parsed.mode->name) + " a " + Quoted(mode->name) + " nelze zadat spolu"};
      const bool first = parsed.mode == nullptr;
      parsed.mode = mode;
      // The operand goes to the front because others may precede the mode: "cards --export vcf"
      // yields vcf, then cards. If nothing follows the mode, the count check at the end decides.
      if (first && mode->firstOperandFollows && i + 1 < args.size())
        parsed.operands.insert(parsed.operands.begin(), args[++i]);
      continue;
    }
    const ModeOption* option = FindOption(modes, name);
    if (option == nullptr) return UsageError{"neznámá volba " + Quoted(arg)};
    if (parsed.Has(name)) return UsageError{"volba " + Quoted(name) + " je zadána dvakrát"};
    std::string value;
    if (option->valueName.empty()) {
      if (joinedValue) return UsageError{"volba " + Quoted(name) + " nemá hodnotu"};
    } else if (joinedValue) {
      // "--output=" arrives here with an empty value, which is accepted, unlike a value that is
      // absent altogether.
      value = *joinedValue;
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it begins with, so "--output --quiet" makes "--quiet"
      // the value.
      value = args[++i];
    } else {
      return UsageError{"volbě " + Quoted(name) + " chybí hodnota " + std::string(option->valueName)};
    }
    parsed.options.emplace(name, std::move(value));
  }

  // Ownership can be judged only now, when the mode is settled. Without a mode, any option is an
  // error.
  for (const auto& [name, value] : parsed.options) {
    if (parsed.mode == nullptr || !TakesOption(*parsed.mode, name))
      return UsageError{"volba " + Quoted(name) + " patří jen k " + ModesTaking(modes, name)};
  }
  if (parsed.mode != nullptr) {
    if (parsed.operands.size() < parsed.mode->minOperands)
      return UsageError{"chybí argument; použití: " + UsageLine(*parsed.mode)};
    // The operand at index maxOperands is the first one too many: with a maximum of 2 and three
    // given, operands[2] is named.
    if (parsed.operands.size() > parsed.mode->maxOperands)
      return UsageError{"nadbytečný argument " + Quoted(parsed.operands[parsed.mode->maxOperands])};
  }
  return parsed;
}

// Messages carry arguments as they were typed; their control characters are made visible here,
// before printing.
std::string UsageErrorLine(const UsageError& error) {
  return "dorano: " + VisibleText(error.message) + "; nápověda: dorano --help";
}

std::string UsageLine(const Mode& mode) {
  std::string line = "dorano " + std::string(mode.name);
  if (!mode.operands.empty()) line.append(" ").append(mode.operands);
  for (const ModeOption& option : mode.options) {
    line.append(" [").append(option.name);
    if (!option.valueName.empty()) line.append(" ").append(option.valueName);
    line += "]";
  }
  return line;
}

}  // namespace dorano
