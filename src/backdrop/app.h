// The context the screens are run in: the console, the file system, the
// calendar and the parts of the program's state that outlive a screen. A
// screen takes the parts it needs; a test builds its own App on a scripted
// terminal and a temporary directory.
#pragma once

#include <optional>
#include <string>

#include "backdrop/open_card_file.h"
#include "platform/calendar.h"
#include "platform/file_system.h"
#include "store/caption_file.h"
#include "store/card.h"
#include "store/history.h"
#include "toolkit/console.h"

namespace dorano {

struct App {
  App(Console& console_, FileSystem& fs_, Calendar& calendar_, std::string programDirectory_)
      : console(console_), fs(fs_), calendar(calendar_), programDirectory(std::move(programDirectory_)) {}

  Console& console;
  FileSystem& fs;
  Calendar& calendar;
  // Where the help file lies (CP852, with its trailing "/").
  std::string programDirectory;

  OpenCardFile file;
  // Empty until the first copy; a copy replaces it, a paste leaves it.
  std::optional<Card> clipboard;
  // The captions of the free fields of the card file opened last.
  CustomLabels captions = DefaultCustomLabels();
  History history;
};

}  // namespace dorano
