/*
 * Checks how an argument list becomes a mode, plain arguments and options, or a usage error with
 * its exact Czech text. Each case goes through ParseCommandLine, and Outcome flattens the result
 * into one string, so a table row is just arguments and expected text. One test uses the program's
 * real mode list. Two others use an invented list, which has options with values, an open number
 * of arguments and a mode that takes typed text. The last test checks the line that wraps an error
 * for the terminal.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include "cli/modes.h"

namespace dorano {
namespace {

// The brackets keep empty arguments visible in a failure message: a single empty argument prints
// as "[]", while an empty list prints nothing.
std::string Describe(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += "[" + arg + "]";
  return text;
}

// A parsed command line as one comparable text: the mode's name ("screens"
// when none), the plain arguments and the options with their values.
std::string Outcome(const std::variant<ParsedArgs, UsageError>& result) {
  // The error has to be ruled out first, because std::get below throws if the variant does not
  // hold ParsedArgs.
  if (const auto* error = std::get_if<UsageError>(&result)) return "error: " + error->message;
  const ParsedArgs& parsed = std::get<ParsedArgs>(result);
  std::string text = parsed.mode ? std::string(parsed.mode->name) : "screens";
  for (const std::string& operand : parsed.operands) text += " [" + operand + "]";
  // An option without a value still gets its "=", so a given --quiet reads "--quiet=". An empty
  // value written as "--output=" has the same form.
  for (const auto& [name, value] : parsed.options) text += " " + name + "=" + value;
  return text;
}

struct Case {
  std::vector<std::string> args;
  std::string outcome;
};

void ExpectOutcomes(const std::vector<Mode>& modes, const std::vector<Case>& cases) {
  // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed arguments tell which
  // row failed.
  for (const Case& c : cases) EXPECT_EQ(Outcome(ParseCommandLine(c.args, modes)), c.outcome) << Describe(c.args);
}

// The rows fix several rules. After the first "--" everything is a plain argument, even a second
// "--". Naming the same mode twice, as in "--help -h", is accepted, but two different modes are an
// error. Names must match exactly, including case, and an unknown option is quoted whole, with its
// "=1".
TEST(CommandLineTest, TheProgramsOwnModesAndTheScreens) {
  ExpectOutcomes(CommandLineModes(),
                 {
                     {{}, "screens"},
                     {{"x.krt"}, "screens [x.krt]"},
                     // Only the first is used by the screens; the others are kept as given.
                     {{"a.krt", "b.krt"}, "screens [a.krt] [b.krt]"},
                     {{""}, "screens []"},
                     {{"--", "-x"}, "screens [-x]"},
                     {{"--", "--help", "--"}, "screens [--help] [--]"},
                     {{"--help"}, "--help"},
                     {{"-h"}, "--help"},
                     {{"--help", "-h"}, "--help"},
                     {{"--version"}, "--version"},
                     {{"--bogus"}, "error: neznámá volba „--bogus“"},
                     {{"--bogus=1"}, "error: neznámá volba „--bogus=1“"},
                     {{"-x"}, "error: neznámá volba „-x“"},
                     // A lone "-" names standard input.
                     {{"-"}, "screens [-]"},
                     {{"---help"}, "error: neznámá volba „---help“"},
                     {{"--HELP"}, "error: neznámá volba „--HELP“"},
                     {{"x.krt", "--bogus"}, "error: neznámá volba „--bogus“"},
                     {{"--help", "--version"}, "error: volby „--help“ a „--version“ nelze zadat spolu"},
                     {{"--version=2"}, "error: volba „--version“ nemá hodnotu"},
                     {{"--help", "x.krt"}, "error: nadbytečný argument „x.krt“"},
                     {{"--version", "--", "-x"}, "error: nadbytečný argument „-x“"},
                 });
}

// Modes of the kinds the command line is made to take: plain arguments in
// fixed and open numbers, options with and without values.
std::vector<Mode> ModesWithOptions() {
  // The two modes differ on purpose. --export takes exactly two arguments and --query two or more.
  // --output belongs to one mode and --quiet to both, so the error about a misplaced option can be
  // seen naming one owner or two. An empty value name marks an option that takes no value.
  return {
      {.name = "--export",
       .operands = "FORMÁT KARTOTÉKA",
       .help = "vypíše kartotéku",
       .minOperands = 2,
       .maxOperands = 2,
       .options = {{"--output", "SOUBOR", "zapíše do SOUBORU"}, {"--quiet", "", "nic nehlásí"}}},
      {.name = "--query",
       .operands = "TEXT KARTOTÉKA...",
       .help = "hledá",
       .minOperands = 2,
       .maxOperands = kAnyCount,
       .options = {{"--quiet", "", "nic nehlásí"}},
       .firstOperandFollows = true},
  };
}

// An option may stand before its mode, so whether it belongs can be judged only once the mode is
// known. "--output" at the end lacks its value, while "--output=" gives an empty one and is
// accepted. A repeated option is caught even when its two uses are spelled differently, as
// "--output x" and "--output=y".
TEST(CommandLineTest, OptionsBelongToTheirModes) {
  ExpectOutcomes(
      ModesWithOptions(),
      {
          {{"--export", "vcard", "a.krt"}, "--export [vcard] [a.krt]"},
          {{"--export", "vcard", "a.krt", "--output", "a.vcf"}, "--export [vcard] [a.krt] --output=a.vcf"},
          {{"--output=a.vcf", "--export", "vcard", "a.krt"}, "--export [vcard] [a.krt] --output=a.vcf"},
          {{"--export", "csv", "--output", "-", "a.krt"}, "--export [csv] [a.krt] --output=-"},
          {{"--export", "-", "a.krt"}, "--export [-] [a.krt]"},
          {{"--export", "csv", "--output=", "a.krt"}, "--export [csv] [a.krt] --output="},
          {{"--export", "csv", "a.krt", "--quiet"}, "--export [csv] [a.krt] --quiet="},
          {{"--export", "--", "csv", "-a.krt"}, "--export [csv] [-a.krt]"},
          {{"--query", "Nov", "a.krt", "b.krt", "c.krt"}, "--query [Nov] [a.krt] [b.krt] [c.krt]"},
          {{"--query", "Nov", "a.krt", "--quiet"}, "--query [Nov] [a.krt] --quiet="},
          {{"--export", "csv", "a.krt", "--output"}, "error: volbě „--output“ chybí hodnota SOUBOR"},
          {{"--export", "csv", "a.krt", "--quiet=yes"}, "error: volba „--quiet“ nemá hodnotu"},
          {{"--export", "csv", "a.krt", "--output", "x", "--output=y"}, "error: volba „--output“ je zadána dvakrát"},
          {{"--query", "Nov", "a.krt", "--output", "x"}, "error: volba „--output“ patří jen k „--export“"},
          {{"a.krt", "--quiet"}, "error: volba „--quiet“ patří jen k „--export“, „--query“"},
          {{"--export", "csv"},
           "error: chybí argument; použití: dorano --export FORMÁT KARTOTÉKA [--output SOUBOR] [--quiet]"},
          {{"--export", "csv", "a.krt", "b.krt"}, "error: nadbytečný argument „b.krt“"},
          {{"--export", "--query"}, "error: volby „--export“ a „--query“ nelze zadat spolu"},
      });
}

// The argument after a mode that takes a typed text is that text, whatever
// it begins with; the other arguments are read as everywhere else.
TEST(CommandLineTest, TheArgumentAfterATextModeIsItsFirstPlainArgument) {
  // The typed text becomes the first plain argument even when a file name came earlier: "a.krt
  // --query -x" gives [-x] [a.krt]. A "--" taken as the text does not end the options. In "--query
  // --quiet" the text uses up --quiet, which leaves one argument where two are needed. --export
  // lacks this rule, so its "-x" is an unknown option.
  ExpectOutcomes(
      ModesWithOptions(),
      {
          {{"--query", "-x", "a.krt"}, "--query [-x] [a.krt]"},
          {{"--query", "--quiet", "a.krt"}, "--query [--quiet] [a.krt]"},
          {{"--query", "--export", "a.krt"}, "--query [--export] [a.krt]"},
          {{"--query", "--", "a.krt"}, "--query [--] [a.krt]"},
          {{"--query", "-", "a.krt", "--quiet"}, "--query [-] [a.krt] --quiet="},
          {{"a.krt", "--query", "-x"}, "--query [-x] [a.krt]"},
          {{"--query", "Nov", "--", "-a.krt"}, "--query [Nov] [-a.krt]"},
          {{"--query", "Nov", "-a.krt"}, "error: neznámá volba „-a.krt“"},
          {{"--query", "--quiet"}, "error: chybí argument; použití: dorano --query TEXT KARTOTÉKA... [--quiet]"},
          {{"--query"}, "error: chybí argument; použití: dorano --query TEXT KARTOTÉKA... [--quiet]"},
          {{"--export", "-x", "a.krt"}, "error: neznámá volba „-x“"},
      });
}

TEST(CommandLineTest, AUsageErrorIsOneLineThatPointsToTheHelp) {
  // The expected text has no line feed at its end, so whoever prints the line has to add one.
  EXPECT_EQ(UsageErrorLine(UsageError{"neznámá volba „--bogus“"}),
            "dorano: neznámá volba „--bogus“; nápověda: dorano --help");
}

}  // namespace
}  // namespace dorano
