/*
 * Plays queued bytes back against a virtual clock: polling checks whether the front byte is due,
 * and reading takes it in queue order.
 */
#include "support/scripted_terminal.h"

#include <gtest/gtest.h>

#include "support/screen_dump.h"
#include "text/cp852.h"

namespace dorano::test {

ScriptedTerminal& ScriptedTerminal::Press(KeyCode code) { return PressAt(scriptTime_, code); }

ScriptedTerminal& ScriptedTerminal::PressAt(uint64_t ms, KeyCode code) {
  if (code < 256) {
    keys_.push_back({ms, static_cast<uint8_t>(code)});
  } else {
    // 328 becomes 0, then 72, both due together.
    keys_.push_back({ms, 0});
    keys_.push_back({ms, static_cast<uint8_t>(code - 256)});
  }
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Type(std::string_view utf8) {
  for (const char c : Cp852FromUtf8(utf8)) Press(static_cast<uint8_t>(c));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::After(uint64_t ms) {
  // Starts from the later time so that new keys are not due in the past: script time 0, clock 500,
  // After(100) gives 600.
  scriptTime_ = std::max(scriptTime_, now_) + ms;
  return *this;
}

void ScriptedTerminal::Present(const CellGrid& grid) {
  presented_ = grid;
  ++presents_;
}

bool ScriptedTerminal::KeyWaiting() { return !keys_.empty() && keys_.front().at <= now_; }

uint8_t ScriptedTerminal::ReadRawKey() {
  if (keys_.empty()) {
    ADD_FAILURE() << "the key script is exhausted; the screen was:\n" << DumpScreen(presented_);
    throw ScriptExhausted("key script exhausted");
  }
  const ScriptedByte next = keys_.front();
  keys_.pop_front();
  // Reading early stands for waiting: the clock jumps forward to the byte's due time, never back.
  if (next.at > now_) now_ = next.at;
  return next.byte;
}

}  // namespace dorano::test
