/*
 * Builds the console state one fuzz input starts from, scripts its key presses and stops the
 * process when a check fails.
 */
#include "fuzz_app.h"

#include <cstdio>
#include <cstdlib>

#include "toolkit/keys.h"

namespace dorano::fuzz {

const test::TempDir& FuzzDirectory() {
  static const test::TempDir directory;
  return directory;
}

std::string InputBytes(const uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

FuzzApp::FuzzApp() {
  // Makes the directory exist before a screen runs, even if the target has written no file yet.
  FuzzDirectory();
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Blue);
  // Keeps white on blue as the base colours RestoreColour returns to.
  SaveColour(console);
}

void PressRepeatedly(test::ScriptedTerminal& terminal, KeyCode code, int count) {
  for (int i = 0; i < count; ++i) terminal.Press(code);
}

void PressEscToLeaveEverything(test::ScriptedTerminal& terminal) { PressRepeatedly(terminal, key::kEsc, 16); }

void Require(bool holds, const char* expectation) {
  if (holds) return;
  std::fprintf(stderr, "fuzz expectation failed: %s\n", expectation);
  std::abort();
}

}  // namespace dorano::fuzz
