// The App every screen test starts from: a recording terminal, a
// fault-injecting file system over a fresh temporary directory that is the
// working directory, and the fixed date of the golden screens.
#pragma once

#include <gtest/gtest.h>

#include "backdrop/app.h"
#include "support/faulty_file_system.h"
#include "support/fixed_calendar.h"
#include "support/recording_terminal.h"
#include "support/temp_dir.h"
#include "toolkit/keys.h"

namespace dorano::test {

// The state of a program that has just started, for a table of cases that
// runs one App through many.
inline void ResetState(App& app) {
  app.file = OpenCardFile();
  app.clipboard.reset();
  app.captions = DefaultCustomLabels();
  app.history = History();
}

class AppFixture : public testing::Test {
 protected:
  // White on blue as the base colours, as the main menu leaves them for the
  // screens it opens.
  void SetBaseColours() {
    console.SetTextColour(Colour::White);
    console.SetBackColour(Colour::Blue);
    SaveColour(console);
  }

  TempDir dir;
  PosixFileSystem posix;
  FaultyFileSystem fs{posix};
  RecordingTerminal terminal;
  Console console{terminal};
  FixedDateCalendar calendar;
  App app{console, fs, calendar, ""};
};

}  // namespace dorano::test
