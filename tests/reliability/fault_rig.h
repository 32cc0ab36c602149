// What the reliability tests share: an App on a scripted terminal over a
// fault-injecting file system in a fresh temporary directory, a terminal that
// keeps answering once its script has run out (so that a run a fault has led
// off its path still ends), and snapshots of the directory and of the
// process's open file descriptors.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backdrop/app.h"
#include "support/faulty_file_system.h"
#include "support/fixed_calendar.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"

namespace dorano::test {

// Thrown when a run keeps asking for keys long after its script ran out.
struct RunDidNotEnd : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A scripted terminal that keeps every row it was asked to show and, once its
// script is exhausted, answers Esc and "a" by turns: Esc leaves lists, dialogs
// and questions, and "a" confirms the quit question the main menu's Esc asks.
class FallbackTerminal : public ScriptedTerminal {
 public:
  void Present(const CellGrid& grid) override;
  bool KeyWaiting() override;
  uint8_t ReadRawKey() override;

  // Whether text (CP852) stood on any screen shown so far.
  bool Showed(std::string_view text) const { return shown_.find(text) != std::string::npos; }

 private:
  std::string shown_;
  CellGrid last_;
  int fallbackKeys_ = 0;
};

// One program run's world, in the base colours the program sets at start.
struct FaultRig {
  FaultRig();

  TempDir dir;
  PosixFileSystem posix;
  FaultyFileSystem fs{posix};
  FallbackTerminal terminal;
  Console console{terminal};
  FixedDateCalendar calendar;
  App app{console, fs, calendar, ""};
};

// A 45-byte caption record of up to three UTF-8 captions.
std::string CaptionRecord(const std::vector<std::string>& captions);
// Every file the operations meet: the card file karty.krt of three cards
// (Dvořák, Novák, Svoboda) with its captions karty.ksp (Firma, Narozen,
// Poznámka), the history dorano.his naming jiny.krt, the help file
// dorano.hlp of 25 lines and an earlier export stary.txt.
void WriteSampleFiles(const TempDir& dir);

// Every file of the directory by name, with its bytes.
using DirectorySnapshot = std::map<std::string, std::string>;
DirectorySnapshot Snapshot(const TempDir& dir);

// The number of file descriptors the process holds open.
int OpenDescriptorCount();

}  // namespace dorano::test
