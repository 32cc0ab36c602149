/*
 * Loads a named terminfo entry, reads its controls and frees it.
 */
#include "support/named_terminal.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

namespace dorano::test {

TerminalControls ControlsOfTerminal(const char* name) {
  int status = 0;
  // Given a status pointer, setupterm returns its error; with a null one it would print a message
  // and exit.
  if (setupterm(name, STDOUT_FILENO, &status) != OK) {
    ADD_FAILURE() << "no terminfo entry for " << name;
    return {};
  }
  TerminalControls controls = ReadTerminalControls();
  del_curterm(cur_term);
  return controls;
}

}  // namespace dorano::test
