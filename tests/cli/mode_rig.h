// A command line run in-process as the program's entry runs it: parsed by the
// real table of modes, on the real file system in the test's temporary
// directory, a fixed date, string streams for the three standard streams.
#pragma once

#include <chrono>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/mode.h"
#include "platform/file_system.h"
#include "store/card.h"
#include "support/fixed_calendar.h"
#include "support/temp_dir.h"

namespace dorano::test {

struct ModeRun {
  int status = 0;
  std::string out;
  std::string err;
};

class ModeRig {
 public:
  ModeRun Run(const std::vector<std::string>& args, const std::string& input = "");

  // A card from UTF-8 texts.
  static Card Person(std::string_view surname, std::string_view firstName, std::string_view email = "",
                     std::string_view city = "");
  void WriteCards(const std::string& name, const std::vector<Card>& cards) const;
  // The caption file beside the card file name, from UTF-8 captions.
  void WriteCaptions(const std::string& name, const std::vector<std::string>& captions);
  std::vector<Card> Cards(const std::string& name) const;

  TempDir dir;
  PosixFileSystem fs;
  FixedDateCalendar calendar;
  std::chrono::milliseconds lockWait = kCardFileLockWait;
};

}  // namespace dorano::test
