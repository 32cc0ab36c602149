// What the fuzz targets share: the program's context on a scripted terminal,
// with the fixed date of the tests, in one temporary directory that is the
// current directory for as long as the fuzzing process runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "backdrop/app.h"
#include "platform/fatal_error.h"
#include "platform/file_system.h"
#include "support/fixed_calendar.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "toolkit/console.h"

namespace dorano::fuzz {

// The directory the targets write their input files into.
const test::TempDir& FuzzDirectory();

// The fuzz input as a file's bytes.
std::string InputBytes(const uint8_t* data, std::size_t size);

// A fresh context for one input, coloured as the program starts its screens;
// nothing carries over from the input before.
struct FuzzApp {
  FuzzApp();

  PosixFileSystem fs;
  test::ScriptedTerminal terminal;
  Console console{terminal};
  test::FixedDateCalendar calendar;
  App app{console, fs, calendar, ""};
};

// Queues count presses of one key.
void PressRepeatedly(test::ScriptedTerminal& terminal, KeyCode code, int count);
// Queues more Esc presses than the screens nest, so that every screen the
// script left open is closed; a screen that reads past them is a finding.
void PressEscToLeaveEverything(test::ScriptedTerminal& terminal);

// Runs one screen. The run-time error report (a FatalError) is how the
// program ends on a file it cannot read, so it counts as a proper outcome.
template <typename Screen>
void RunScreen(Screen&& screen) {
  try {
    screen();
  } catch (const FatalError&) {
  }
}

// Ends the process with a report when an expectation does not hold, so that
// libFuzzer keeps the input that broke it.
void Require(bool holds, const char* expectation);

}  // namespace dorano::fuzz
