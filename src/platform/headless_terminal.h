// A terminal without a screen, for the tools and benchmarks that run the store
// and the screens in batch: it shows nothing, never waits, and answers every
// key read with the same byte (Esc unless told otherwise).
#pragma once

#include <cstdint>

#include "platform/terminal.h"

namespace dorano {

class HeadlessTerminal : public Terminal {
 public:
  explicit HeadlessTerminal(uint8_t key = 27) : key_(key) {}
  void Present(const CellGrid&) override {}
  bool KeyWaiting() override { return false; }
  uint8_t ReadRawKey() override { return key_; }
  void DelayMs(uint16_t) override {}
  void Bell() override {}

 private:
  uint8_t key_;
};

}  // namespace dorano
