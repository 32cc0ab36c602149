// What the shell's tests share: the App of every screen test, run through the
// main program, and the bytes of a history record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/main_program.h"
#include "support/app_fixture.h"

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

class ShellTest : public AppFixture {
 protected:
  int Run(const std::vector<std::string>& args = {}) { return RunMainProgram(app, args); }
};

}  // namespace dorano::test
