/*
 * Waiting, polling for a key and reading one each present the screen first; bells taken from the
 * screen ring before the grid is shown.
 */
#include "toolkit/console.h"

namespace dorano {

void Console::Present() {
  for (int bells = TakeBells(); bells > 0; --bells) terminal_.Bell();
  terminal_.Present(grid());
}

void Console::DelayMs(uint16_t ms) {
  Present();
  terminal_.DelayMs(ms);
}

bool Console::KeyWaiting() {
  Present();
  return terminal_.KeyWaiting();
}

uint8_t Console::ReadRawKey() {
  Present();
  return terminal_.ReadRawKey();
}

}  // namespace dorano
