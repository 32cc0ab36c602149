// Fuzzes the help file reader: the input is the help file the help screen
// opens beside the program, paged through line by line and page by page in
// both directions past either end.
#include <cstddef>
#include <cstdint>

#include "fuzz_app.h"
#include "toolkit/help_viewer.h"
#include "toolkit/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace dorano;
  using namespace dorano::fuzz;
  FuzzDirectory().Write("dorano.hlp", InputBytes(data, size));
  FuzzApp fuzz;
  fuzz.app.programDirectory = FuzzDirectory().path() + "/";
  test::ScriptedTerminal& terminal = fuzz.terminal;
  PressRepeatedly(terminal, key::kDown, 3);
  PressRepeatedly(terminal, key::kPgDn, 8);
  PressRepeatedly(terminal, key::kDown, 20);
  PressRepeatedly(terminal, key::kPgUp, 10);
  PressRepeatedly(terminal, key::kUp, 2);
  terminal.Press(key::kEsc);
  // A damaged file's box waits for one key; the viewer takes none after Esc.
  terminal.Press(key::kEsc);
  OpenHelp(fuzz.console, fuzz.fs, fuzz.app.programDirectory);
  return 0;
}
