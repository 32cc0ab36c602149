// The program-wide state and the context every operation takes: the console,
// the file system, the calendar and the state that outlives a screen. A test
// builds its own App on a scripted terminal and a temporary directory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/calendar.h"
#include "platform/file_system.h"
#include "store/caption_file.h"
#include "store/card.h"
#include "store/card_file.h"
#include "store/file_name.h"
#include "store/history.h"
#include "toolkit/console.h"
#include "toolkit/short_str.h"

namespace dorano {

struct AppState {
  FileName cardFileName;
  CardFile cardFile;
  bool readOnly = false;
  int32_t currentRecord = 0;
  int32_t topRecord = 0;
  int32_t bottomRecord = 0;

  Card clipboardCard;
  bool clipboardFull = false;

  CustomLabels customLabels = DefaultCustomLabels();

  bool searchActive = false;
  ShortStr<40> searchText;
  ShortStr<20> searchFieldLabel;
  // The 0-based record numbers of the hits, at most kMaxCards of them; a file
  // made elsewhere may hold far more records than that.
  std::vector<int32_t> searchHits;

  History history;
};

struct App {
  App(Console& console_, FileSystem& fs_, Calendar& calendar_, std::string programDirectory_)
      : console(console_), fs(fs_), calendar(calendar_), programDirectory(std::move(programDirectory_)) {}

  Console& console;
  FileSystem& fs;
  Calendar& calendar;
  // Where the help file lies (CP852, with its trailing "/").
  std::string programDirectory;
  AppState state;
};

}  // namespace dorano
