// --help: what the program is and how it is called, made from the table of
// modes, on standard output.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/modes.h"

namespace dorano {
namespace {

// Builds the help as one string and prints it. HelpText walks the modes once and fills three parts
// together: usage lines broken by WrappedUsage, rows of options, and examples. Table lays out the
// options and the exit codes only when all their rows are known. Widths are counted in characters,
// since Czech letters may take more than one byte.
constexpr std::string_view kAbout =
    "Dorano – program na správu kontaktů. Vede kartotéky kontaktů v českém\n"
    "abecedním pořadí na textové obrazovce 80 × 25 znaků; karty jsou v souborech\n"
    "*.krt v kódové stránce 852.\n";

constexpr std::string_view kScreensUsage = "dorano [KARTOTÉKA]";

constexpr std::string_view kScreens =
    "Bez volby spustí obrazovky programu v aktuální složce: s KARTOTÉKOU její\n"
    "seznam karet, jinak informační okno a hlavní nabídku. Použije se jen první\n"
    "KARTOTÉKA, jak je napsána (nejvýše 12 znaků). Obrazovky potřebují terminál\n"
    "nejméně 80 × 25 znaků v kódování UTF-8.\n";

constexpr std::string_view kEndOfOptions = "konec voleb: dál jen jména souborů, i s „-“";

// The columns a UTF-8 text takes: one per character.
std::size_t Columns(std::string_view text) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): „č“ is C4 8D and counts 1,
  // where size() would give 2.
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

// Rows of two columns, the left one padded to the widest.
std::string Table(const std::vector<std::pair<std::string, std::string_view>>& rows) {
  std::size_t width = 0;
  for (const auto& [left, right] : rows) width = std::max(width, Columns(left));
  std::string text;
  // No left text is wider than width, so the subtraction cannot wrap below zero: with width 20, a
  // text of 2 columns gets 20 spaces and the widest gets 2.
  for (const auto& [left, right] : rows)
    text += "  " + left + std::string(width - Columns(left) + 2, ' ') + std::string(right) + "\n";
  return text;
}

// A usage line broken at spaces before it passes 79 columns; the rest of it
// stands indented under the mode's name.
std::string WrappedUsage(const std::string& line) {
  constexpr std::size_t kWidth = 79;
  const std::string indent = "      ";
  std::string text = "  ";
  std::size_t column = 2;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string_view word = std::string_view(line).substr(start, end - start);
    // column > 2 means the line already holds a word. At column 70 a word of 8 still fits, 70 + 1
    // + 8 = 79, and one of 9 goes to the next line. A word too long for any line is put down
    // whole, so the loop still ends.
    if (column > 2 && column + 1 + Columns(word) > kWidth) {
      text += "\n" + indent;
      column = indent.size();
    } else if (column > 2) {
      text += ' ';
      ++column;
    }
    text += word;
    column += Columns(word);
    start = end + 1;
  }
  return text + "\n";
}

}  // namespace

std::string HelpText(const std::vector<Mode>& modes, const std::vector<ExitStatus>& statuses) {
  std::string usage = "  " + std::string(kScreensUsage) + "\n";
  std::vector<std::pair<std::string, std::string_view>> options;
  std::string examples;
  for (const Mode& mode : modes) {
    usage += WrappedUsage(UsageLine(mode));
    if (!mode.example.empty()) examples += "  " + std::string(mode.example) + "\n";
    std::string names = mode.shortName.empty() ? "" : std::string(mode.shortName) + ", ";
    names += mode.name;
    if (!mode.operands.empty()) names.append(" ").append(mode.operands);
    options.emplace_back(names, mode.help);
    for (const ModeOption& option : mode.options) {
      // Sets an option in under its mode, on top of the two spaces Table puts before each row.
      std::string name = std::string("  ").append(option.name);
      if (!option.valueName.empty()) name.append(" ").append(option.valueName);
      options.emplace_back(name, option.help);
    }
  }
  options.emplace_back("--", kEndOfOptions);
  std::vector<std::pair<std::string, std::string_view>> codes;
  codes.reserve(statuses.size());
  for (const ExitStatus& status : statuses) codes.emplace_back(status.code, status.meaning);

  // Without examples the heading is left out too.
  if (!examples.empty()) examples = "\nPříklady:\n" + examples;
  return std::string(kAbout) + "\nPoužití:\n" + usage + "\n" + std::string(kScreens) + "\nVolby:\n" + Table(options) +
         examples + "\nNávratový kód:\n" + Table(codes);
}

int RunHelp(const ParsedArgs& /*args*/, CliEnv& env) {
  env.out << HelpText(CommandLineModes(), ExitStatuses());
  return FinishOutput(env);
}

}  // namespace dorano
