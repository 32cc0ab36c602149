// The control strings of a terminal type named by the test, read from the
// system's terminfo database, whatever terminal the tests run in.
#pragma once

#include "platform/terminal_controls.h"

namespace dorano::test {

// Fails the test when the system has no such entry.
TerminalControls ControlsOfTerminal(const char* name);

}  // namespace dorano::test
