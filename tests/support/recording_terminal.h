// A scripted terminal that also keeps the screen as it was shown each time a
// key was read, so a test can look at a prompt the program has since drawn
// over (a page of a listing before its pause ended, a question before the
// answer).
#pragma once

#include <vector>

#include "support/scripted_terminal.h"

namespace dorano::test {

class RecordingTerminal : public ScriptedTerminal {
 public:
  uint8_t ReadRawKey() override {
    screensAtKeys.push_back(presented());
    return ScriptedTerminal::ReadRawKey();
  }

  // One entry per key byte read, in order.
  std::vector<CellGrid> screensAtKeys;
};

}  // namespace dorano::test
