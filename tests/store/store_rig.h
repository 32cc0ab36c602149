// What the store tests run on: an App over a scripted terminal and a
// fault-injecting file system in the test's temporary directory, and helpers
// that build cards and card file bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar.h"
#include "platform/file_system.h"
#include "store/app.h"
#include "store/card.h"
#include "support/faulty_file_system.h"
#include "support/scripted_terminal.h"

namespace dorano::test {

class StoreCalendar : public Calendar {
 public:
  CalendarDate Today() override { return {2024, 3, 1, 5}; }
};

// One copy of the program: its own file system wrapper, console and state.
struct StoreRig {
  StoreRig();
  PosixFileSystem posix;
  FaultyFileSystem fs{posix};
  ScriptedTerminal terminal;
  Console console{terminal};
  StoreCalendar calendar;
  App app{console, fs, calendar, ""};

  // Whether the save-error box is on the screen.
  bool SaveErrorShown() const;
};

// A card with the given surname and first name (UTF-8) and a street that
// tells cards with equal keys apart.
Card MakeCard(std::string_view surname, std::string_view firstName, std::string_view street = "");
std::string RecordBytes(const CardBytes& bytes);
// The bytes of a card file holding the cards in the order given.
std::string FileBytes(const std::vector<Card>& cards);
// The cards of a card file's bytes; a shorter piece at the end is no card.
std::vector<Card> CardsOfFileBytes(std::string_view bytes);

}  // namespace dorano::test
