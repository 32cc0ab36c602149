// What the shell's tests share: a recording terminal and an App on a temporary directory
// with a fault-injecting file system and the fixed date of the golden screens.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/main_program.h"
#include "support/faulty_file_system.h"
#include "support/fixed_calendar.h"
#include "support/recording_terminal.h"
#include "support/temp_dir.h"

namespace dorano::test {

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
  RecordingTerminal terminal;
  Console console{terminal};
  FixedDateCalendar calendar;
  App app{console, fs, calendar, ""};
};

}  // namespace dorano::test
