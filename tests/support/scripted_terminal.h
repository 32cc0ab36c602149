// A terminal for tests: keys come from a script, time is a virtual clock that
// only delays advance, and reading a key from an exhausted script fails the
// test with a dump of the screen, so no test can hang.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/terminal.h"
#include "toolkit/console.h"

namespace dorano::test {

struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptedTerminal : public Terminal {
 public:
  // Queues one key (a character byte, or 256 + scan code) that is pressed at
  // the current script time.
  ScriptedTerminal& Press(KeyCode code);
  // Queues one key per character of UTF-8 text, as CP852 bytes.
  ScriptedTerminal& Type(std::string_view utf8);
  // Moves the script time on: keys queued afterwards are pressed that much
  // later on the virtual clock.
  ScriptedTerminal& After(uint64_t ms);
  // Queues a key at an absolute virtual time.
  ScriptedTerminal& PressAt(uint64_t ms, KeyCode code);

  void Present(const CellGrid& grid) override;
  bool KeyWaiting() override;
  uint8_t ReadRawKey() override;
  void DelayMs(uint16_t ms) override { now_ += ms; }
  void Bell() override { ++bells_; }

  uint64_t now() const { return now_; }
  bool scriptDone() const { return keys_.empty(); }
  std::size_t keysLeft() const { return keys_.size(); }
  int bells() const { return bells_; }
  const CellGrid& presented() const { return presented_; }
  int presentCount() const { return presents_; }

 private:
  struct ScriptedByte {
    uint64_t at;
    uint8_t byte;
  };
  std::deque<ScriptedByte> keys_;
  uint64_t scriptTime_ = 0;
  uint64_t now_ = 0;
  int bells_ = 0;
  int presents_ = 0;
  CellGrid presented_;
};

}  // namespace dorano::test
