#include "shell/program.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "backdrop/app.h"
#include "cli/command_line.h"
#include "cli/modes.h"
#include "cli/unexpected_error.h"
#include "platform/calendar.h"
#include "platform/curses_terminal.h"
#include "platform/fatal_error.h"
#include "platform/file_system.h"
#include "platform/program_path.h"
#include "platform/signals.h"
#include "shell/main_program.h"
#include "text/cp852.h"
#include "toolkit/console.h"

namespace dorano {
namespace {

// The terminal gives its screen back to the shell when the program ends, which
// would take the farewell with it; it is written once more as plain text, up to
// its last non-blank row, so that it stays in view.
void LeaveOnTerminal(const CellGrid& screen) {
  int lastRow = 0;
  std::vector<std::string> rows;
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    std::string bytes;
    for (int column = 1; column <= CellGrid::kColumns; ++column)
      bytes.push_back(static_cast<char>(screen.at(column, row).ch));
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    if (!bytes.empty()) lastRow = row;
    rows.push_back(Utf8FromCp852(bytes));
  }
  for (int row = 0; row < lastRow; ++row) std::printf("%s\n", rows[static_cast<std::size_t>(row)].c_str());
  std::fflush(stdout);
}

int RunScreens(const std::vector<std::string>& args) {
  int exitCode = 0;
  CellGrid finalScreen;
  // The terminal lives in this block, so it is given back before the farewell
  // is written again and before any exception reaches its report.
  {
    CursesTerminal terminal;
    PosixFileSystem fs;
    SystemCalendar calendar;
    Console console(terminal);
    App app(console, fs, calendar, ProgramDirectory());
    exitCode = RunMainProgram(app, args);
    finalScreen = console.grid();
  }
  LeaveOnTerminal(finalScreen);
  return exitCode;
}

int RunMode(const ParsedArgs& args) {
  // Messages reach standard error a whole line at a time: unbuffered, an
  // import's report of hundreds of lines cost a write for every piece of every
  // line.
  std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
  std::cerr << std::nounitbuf;
  // As on the screens, a file-size limit makes a write fail with EFBIG, which
  // the modes report and clean up after, instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  PosixFileSystem fs;
  SystemCalendar calendar;
  CliEnv env{fs, calendar, std::cin, std::cout, std::cerr};
  return args.mode->run(args, env);
}

}  // namespace

int RunDorano(int argc, char** argv) {
  // The screens' glyphs are measured and the small-window notice written by
  // the locale's character set.
  std::setlocale(LC_ALL, "");
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Read whole before anything else happens, so that a command line the
  // program cannot use leaves the terminal and every file alone.
  const auto commandLine = ParseCommandLine(args, CommandLineModes());
  if (const auto* error = std::get_if<UsageError>(&commandLine)) {
    std::fprintf(stderr, "%s\n", UsageErrorLine(*error).c_str());
    return kUsageExitCode;
  }
  const ParsedArgs& parsed = std::get<ParsedArgs>(commandLine);
  if (parsed.mode == nullptr && !parsed.operands.empty() && !CommandLineFileNameFits(parsed.operands.front())) {
    const std::string message =
        "název kartotéky „" + parsed.operands.front() + "“ obsahuje znaky mimo kódovou stránku 852";
    std::fprintf(stderr, "%s\n", UsageErrorLine(UsageError{message}).c_str());
    return kUsageExitCode;
  }
  try {
    return parsed.mode != nullptr ? RunMode(parsed) : RunScreens(parsed.operands);
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", FatalReport(error).c_str());
    return error.errorNumber();
  } catch (const SignalTermination& ended) {
    return ended.exitCode();
  } catch (const TerminalUnavailable& unavailable) {
    std::fprintf(stderr, "%s\n", unavailable.what());
    return 1;
  } catch (...) {
    // Caught here rather than left to std::terminate, which would end the
    // program without unwinding and so without giving the terminal back.
    std::fprintf(stderr, "%s\n", UnexpectedErrorReport(std::current_exception()).c_str());
    return 1;
  }
}

}  // namespace dorano
