// What a command-line mode is made of: its option name, the plain arguments and
// options it takes, its lines in the help, and the function that does its work
// with the services the entry hands it. A mode reaches the store through those
// services and never through a console.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar.h"
#include "platform/file_system.h"

namespace dorano {

// An option that belongs to a mode ("--output SOUBOR"). A name means the same,
// with or without a value, in every mode that takes it.
struct ModeOption {
  std::string_view name;
  std::string_view valueName;  // empty: the option takes no value
  std::string_view help;       // one Czech line
};

struct ParsedArgs;

// How long a mode that changes a card file waits for the lock another copy
// holds before it gives up: long enough for a burst of commands on one file
// (a mail filter's) to take turns, short enough for a script.
inline constexpr std::chrono::milliseconds kCardFileLockWait = std::chrono::seconds(5);

// The services a mode works with: the real ones from the program's entry, a
// temporary directory and string streams in tests. Output is UTF-8; in is
// standard input, out gets the data, err the one-line messages.
struct CliEnv {
  FileSystem& fs;
  Calendar& calendar;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  std::chrono::milliseconds lockWait = kCardFileLockWait;
};

inline constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

struct Mode {
  std::string_view name{};       // "--version"
  std::string_view shortName{};  // "-h"; empty when there is none
  std::string_view operands{};   // the plain arguments as the usage line names them
  std::string_view help{};       // one Czech line
  std::size_t minOperands = 0;
  std::size_t maxOperands = 0;  // kAnyCount: no limit
  std::vector<ModeOption> options{};
  // The argument right after the mode's name is its first plain argument,
  // whatever it begins with: a text typed elsewhere (a mail client's) that
  // may start with "-".
  bool firstOperandFollows = false;
  // One command line the help shows as the mode's example; empty: none.
  std::string_view example{};
  // Returns the exit code.
  int (*run)(const ParsedArgs&, CliEnv&) = nullptr;
};

// A command line the parser accepted: the mode with its plain arguments and
// options, or no mode (the screens) with the plain arguments.
struct ParsedArgs {
  const Mode* mode = nullptr;
  std::vector<std::string> operands;
  // The options given, each with its value ("" for an option without one).
  std::map<std::string, std::string, std::less<>> options;

  bool Has(std::string_view option) const { return options.find(option) != options.end(); }
};

// A mode's last step: flushes its output; when that fails (a full disk, a
// closed pipe) says so on err and returns 1, otherwise returns 0.
int FinishOutput(CliEnv& env);

}  // namespace dorano
