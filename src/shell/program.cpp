#include "shell/program.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "backdrop/app.h"
#include "platform/calendar.h"
#include "platform/cp852.h"
#include "platform/curses_terminal.h"
#include "platform/fatal_error.h"
#include "platform/file_system.h"
#include "platform/signals.h"
#include "shell/main_program.h"
#include "toolkit/console.h"
#include "toolkit/czech_text.h"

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

}  // namespace

int RunDorano(int argc, char** argv) {
  // ncursesw draws the glyphs as UTF-8 only under a UTF-8 locale.
  std::setlocale(LC_ALL, "");
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  int exitCode = 0;
  CellGrid finalScreen;
  // The terminal lives inside the try block, so it is given back before any
  // report is printed.
  try {
    CursesTerminal terminal;
    PosixFileSystem fs;
    SystemCalendar calendar;
    Console console(terminal);
    App app(console, fs, calendar, ProgramDirectory());
    exitCode = RunMainProgram(app, args);
    finalScreen = console.grid();
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", FatalReport(error).c_str());
    return error.errorNumber();
  } catch (const SignalTermination& ended) {
    return ended.exitCode();
  } catch (const TerminalUnavailable& unavailable) {
    std::fprintf(stderr, "%s\n", unavailable.what());
    return 1;
  }
  LeaveOnTerminal(finalScreen);
  return exitCode;
}

}  // namespace dorano
