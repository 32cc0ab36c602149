#include "shell/program.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/calendar.h"
#include "platform/curses_terminal.h"
#include "platform/fatal_error.h"
#include "platform/file_system.h"
#include "platform/signals.h"
#include "shell/main_program.h"
#include "store/app.h"
#include "toolkit/console.h"
#include "toolkit/czech_text.h"

namespace dorano {

int RunDorano(int argc, char** argv) {
  // ncursesw draws the glyphs as UTF-8 only under a UTF-8 locale.
  std::setlocale(LC_ALL, "");
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // The terminal lives inside the try block, so it is given back before any
  // report is printed.
  try {
    CursesTerminal terminal;
    PosixFileSystem fs;
    SystemCalendar calendar;
    Console console(terminal);
    App app(console, fs, calendar, ProgramDirectory());
    return RunMainProgram(app, args);
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", FatalReport(error).c_str());
    return error.errorNumber();
  } catch (const SignalTermination& ended) {
    return ended.exitCode();
  } catch (const TerminalUnavailable& unavailable) {
    std::fprintf(stderr, "%s\n", unavailable.what());
    return 1;
  }
}

}  // namespace dorano
