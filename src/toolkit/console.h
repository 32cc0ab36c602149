// The console every screen draws on and reads keys from: the screen model plus
// the terminal's keyboard and clock. The screen is presented to the terminal
// each time the program is about to wait.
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

 private:
  Terminal& terminal_;
};

}  // namespace dorano
