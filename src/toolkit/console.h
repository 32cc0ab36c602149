// The console every screen draws on and reads keys from: the screen model plus
// the terminal's keyboard and clock, and the two key-reading flags that all
// screens share (lastKey, inputCancelled). The screen is presented to the
// terminal each time the program is about to wait.
#pragma once

#include <cstdint>

#include "platform/terminal.h"
#include "toolkit/screen.h"

namespace dorano {

using KeyCode = uint16_t;

class Console : public Screen {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  void DelayMs(uint16_t ms);
  bool KeyWaiting();
  uint8_t ReadRawKey();
  // Shows the screen as it is now.
  void Present();

  // The last key read; 0 = none, or already acted on.
  KeyCode lastKey = 0;
  // The last text input ended with Esc.
  bool inputCancelled = false;

 private:
  Terminal& terminal_;
};

}  // namespace dorano
