// Fuzzes the caption file reader: the input is the caption file beside a card
// file of one card, whose list loads the captions and then shows them in the
// card view, in the captions dialog and its line input, and in the card form.
// Nothing is saved, so both files must come out as they went in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "backdrop/status_panel.h"
#include "browser/browse_cards.h"
#include "fuzz_app.h"
#include "store/card.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano::fuzz {
namespace {

constexpr char kCardFileName[] = "karty.krt";
constexpr char kCaptionFileName[] = "karty.ksp";

// One card with every free field filled, so each caption has a value beside it.
std::string OneCardFile() {
  Card card;
  card.surname.Assign(Cp852FromUtf8("Dvořák"));
  card.firstName.Assign(Cp852FromUtf8("Jiří"));
  card.custom1.Assign(Cp852FromUtf8("první"));
  card.custom2.Assign(Cp852FromUtf8("druhá"));
  card.custom3.Assign(Cp852FromUtf8("třetí"));
  const CardBytes bytes = EncodeCard(card);
  return std::string(bytes.begin(), bytes.end());
}

void QueueKeys(test::ScriptedTerminal& terminal) {
  terminal.Press(key::kEnter).Press(key::kEsc);  // the card view
  // The dialog: the first caption edited and kept, the second one's edit
  // cancelled, a walk over every item, then Esc drops the changes.
  terminal.Press(key::kF10).Press(key::kEnter).Type("x").Press(key::kEnter);
  terminal.Press(key::kDown).Press(key::kEnter).Press(key::kBackspace).Press(key::kEsc);
  PressRepeatedly(terminal, key::kDown, 6);
  terminal.Press(key::kEsc);
  // The card form down to the free fields, left without saving.
  terminal.Press(key::kF3);
  PressRepeatedly(terminal, key::kDown, 11);
  terminal.Press(key::kEsc);
}

}  // namespace
}  // namespace dorano::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace dorano;
  using namespace dorano::fuzz;
  static const std::string cardFile = OneCardFile();
  const std::string input = InputBytes(data, size);
  FuzzDirectory().Write(kCardFileName, cardFile);
  FuzzDirectory().Write(kCaptionFileName, input);
  {
    FuzzApp fuzz;
    QueueKeys(fuzz.terminal);
    PressEscToLeaveEverything(fuzz.terminal);
    RunScreen([&] {
      DrawStatusPanel(fuzz.console, fuzz.calendar, fuzz.app.file);
      fuzz.app.file.name.Assign(kCardFileName);
      BrowseCards(fuzz.app);
    });
  }
  Require(FuzzDirectory().Read(kCardFileName) == cardFile, "the card file is unchanged");
  Require(FuzzDirectory().Read(kCaptionFileName) == input, "the caption file is unchanged");
  Require(FuzzDirectory().Names() == std::vector<std::string>{kCardFileName, kCaptionFileName},
          "no other file is left behind");
  return 0;
}
