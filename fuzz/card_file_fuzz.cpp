// Fuzzes the card file reader through the card list: the input is a card
// file, which the list opens, pages through and views, and which two searches
// scan (a full-text one and one by city) before their results are browsed.
// Nothing pressed changes the file, so it must come out byte for byte as it
// went in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backdrop/status_panel.h"
#include "browser/browse_cards.h"
#include "fuzz_app.h"
#include "toolkit/keys.h"

namespace dorano::fuzz {
namespace {

constexpr char kCardFileName[] = "karty.krt";
constexpr int kFullTextLine = 5;
constexpr int kCityLine = 4;

void PageThroughList(test::ScriptedTerminal& terminal) {
  PressRepeatedly(terminal, key::kPgDn, 3);
  PressRepeatedly(terminal, key::kDown, 25);
  terminal.Press(key::kEnter).Press(key::kEsc);  // the card view ends on any key
  PressRepeatedly(terminal, key::kPgUp, 2);
  PressRepeatedly(terminal, key::kUp, 3);
}

// F6, the search line chosen by Downs from the first, the text, then a walk
// through the results with a view of one hit.
void Search(test::ScriptedTerminal& terminal, int line, std::string_view utf8) {
  terminal.Press(key::kF6);
  PressRepeatedly(terminal, key::kDown, line - 1);
  terminal.Press(key::kEnter).Type(utf8).Press(key::kEnter);
  PressRepeatedly(terminal, key::kDown, 22);
  terminal.Press(key::kEnter).Press(key::kEsc);
  terminal.Press(key::kPgUp).Press(key::kEsc);
}

}  // namespace
}  // namespace dorano::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace dorano;
  using namespace dorano::fuzz;
  const std::string input = InputBytes(data, size);
  FuzzDirectory().Write(kCardFileName, input);
  {
    FuzzApp fuzz;
    PageThroughList(fuzz.terminal);
    Search(fuzz.terminal, kFullTextLine, "a");
    Search(fuzz.terminal, kCityLine, "č");
    PressEscToLeaveEverything(fuzz.terminal);
    RunScreen([&] {
      DrawStatusPanel(fuzz.console, fuzz.calendar, fuzz.app.file);
      fuzz.app.file.name.Assign(kCardFileName);
      BrowseCards(fuzz.app);
    });
  }
  Require(FuzzDirectory().Read(kCardFileName) == input, "the card file is unchanged");
  Require(FuzzDirectory().Names() == std::vector<std::string>{kCardFileName}, "no other file is left behind");
  return 0;
}
