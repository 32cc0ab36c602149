/*
 * Both checks throw TerminalUnavailable on failure and leave nothing changed behind. The locale
 * check touches the process only when the codeset is not UTF-8, and then records its undo; the
 * terminal check loads the entry of TERM just to look up one capability and frees it again.
 */
#include "platform/screen_requirements.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/curses_terminal.h"

namespace dorano {
namespace {

constexpr const char* kUtf8Locale = "C.UTF-8";

}  // namespace

void RequireUtf8Locale(UndoStack& undo) {
  const std::string codeset = nl_langinfo(CODESET);
  if (codeset == "UTF-8") return;
  // Copied into a string, since the next setlocale may overwrite what the returned pointer refers
  // to.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, kUtf8Locale) == nullptr) {
    throw TerminalUnavailable("dorano: znaková sada " + codeset + " není UTF-8 a systém nemá locale " + kUtf8Locale +
                              "; nastavte LANG na locale s UTF-8, např. cs_CZ.UTF-8.");
  }
  undo.Push([previous] { std::setlocale(LC_CTYPE, previous.c_str()); });
}

void RequireCursorAddressing() {
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr ? term : "";
  int status = 0;
  // Asked with a status, the look-up reports instead of printing and exiting.
  if (name.empty() || setupterm(name.c_str(), STDOUT_FILENO, &status) != OK) {
    throw TerminalUnavailable("dorano: typ terminálu TERM=" + name + " systém nezná.");
  }
  const char* cursorAddress = tigetstr("cup");
  const bool addressable = cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
  // The string looked up belongs to this entry, so it is tested first; freeing before the throw
  // covers both outcomes.
  del_curterm(cur_term);
  if (!addressable) {
    throw TerminalUnavailable("dorano: terminál TERM=" + name + " neumí přesouvat kurzor, Dorano na něm neběží.");
  }
}

}  // namespace dorano
