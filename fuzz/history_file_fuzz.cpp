// Fuzzes the history reader: the input is the history file, which the start
// loads before the main menu draws its rows; the selection walks over every
// row, history rows included, and the menu is left through the quit question.
// Loading an existing history writes nothing, so the file must come out as it
// went in.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_app.h"
#include "shell/main_menu.h"
#include "store/history.h"
#include "toolkit/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace dorano;
  using namespace dorano::fuzz;
  const std::string input = InputBytes(data, size);
  FuzzDirectory().Write(kHistoryFileName, input);
  {
    FuzzApp fuzz;
    PressRepeatedly(fuzz.terminal, key::kDown, 9);
    PressRepeatedly(fuzz.terminal, key::kUp, 3);
    // No key opens a history entry: its name comes from the input and could
    // point anywhere outside the fuzzing directory.
    fuzz.terminal.Press(key::kEsc).Press('N').Press(key::kEsc).Press('A');
    RunScreen([&] {
      fuzz.app.history = LoadHistory(fuzz.app.fs, kHistoryFileName);
      MainMenu(fuzz.app);
    });
    Require(fuzz.terminal.scriptDone(), "the quit question ends the menu on its second yes");
    const History& history = fuzz.app.history;
    Require(history.loaded == (size >= 40), "a whole record loads, and a shorter file switches the history off");
    Require(size >= 40 || history == History{}, "a short file reads as an empty history");
  }
  Require(FuzzDirectory().Read(kHistoryFileName) == input, "the history file is unchanged");
  return 0;
}
