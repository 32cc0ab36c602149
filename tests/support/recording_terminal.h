// A scripted terminal that also keeps the screen as it was shown each time a
// key was read and each time the program waited, so a test can look at a
// prompt the program has since drawn over (a page of a listing before its
// pause ended, a question before the answer, the banner during its wait).
#pragma once

#include <cstdint>
#include <vector>

#include "support/scripted_terminal.h"

namespace dorano::test {

class RecordingTerminal : public ScriptedTerminal {
 public:
  uint8_t ReadRawKey() override {
    screensAtKeys.push_back(presented());
    timesAtKeys.push_back(now());
    // A key without a character is two bytes; atKeys keeps the screen once per key.
    if (!inExtendedKey_) atKeys.push_back(presented());
    const uint8_t byte = ScriptedTerminal::ReadRawKey();
    inExtendedKey_ = !inExtendedKey_ && byte == 0;
    return byte;
  }
  void DelayMs(uint16_t ms) override {
    atDelays.push_back(presented());
    ScriptedTerminal::DelayMs(ms);
  }

  // One entry per key byte read, in order, and the virtual time of each.
  std::vector<CellGrid> screensAtKeys;
  std::vector<uint64_t> timesAtKeys;
  // The screen when the program began to read each key, and at each wait.
  std::vector<CellGrid> atKeys;
  std::vector<CellGrid> atDelays;

 private:
  bool inExtendedKey_ = false;
};

}  // namespace dorano::test
