// What the shell's tests share: a scripted terminal that keeps the screen as it
// stood at every key read and every wait, and an App on a temporary directory
// with a fault-injecting file system and the fixed date of the golden screens.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/main_program.h"
#include "support/faulty_file_system.h"
#include "support/fixed_calendar.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"

namespace dorano::test {

class KeyAndDelayRecordingTerminal : public ScriptedTerminal {
 public:
  uint8_t ReadRawKey() override {
    // A key without a character is two bytes; the screen is kept once per key.
    if (!inExtendedKey_) atKeys.push_back(presented());
    const uint8_t byte = ScriptedTerminal::ReadRawKey();
    inExtendedKey_ = !inExtendedKey_ && byte == 0;
    return byte;
  }
  void DelayMs(uint16_t ms) override {
    atDelays.push_back(presented());
    ScriptedTerminal::DelayMs(ms);
  }

  // The screen when the program began to read each key, and at each wait.
  std::vector<CellGrid> atKeys;
  std::vector<CellGrid> atDelays;

 private:
  bool inExtendedKey_ = false;
};

// A 40-byte history record: up to three names, then the count byte.
inline std::string HistoryBytes(const std::vector<std::string>& names, uint8_t count) {
  std::string record(40, '\0');
  for (std::size_t i = 0; i < names.size(); ++i) {
    record[i * 13] = static_cast<char>(names[i].size());
    record.replace(i * 13 + 1, names[i].size(), names[i]);
  }
  record[39] = static_cast<char>(count);
  return record;
}

class ShellTest : public testing::Test {
 protected:
  int Run(const std::vector<std::string>& args = {}) { return RunMainProgram(app, args); }

  TempDir dir;
  PosixFileSystem posix;
  FaultyFileSystem fs{posix};
  KeyAndDelayRecordingTerminal terminal;
  Console console{terminal};
  FixedCalendar calendar;
  App app{console, fs, calendar, ""};
};

}  // namespace dorano::test
