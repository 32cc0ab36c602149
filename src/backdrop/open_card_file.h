// The card file the card list has open, with the window of the list that
// shows it. The search's result list moves the same window, so the card list
// comes back showing the rows the result list showed last.
#pragma once

#include <cstdint>

#include "store/card_file.h"
#include "store/file_name.h"

namespace dorano {

// 1-based numbers of the selected row and of the first and last shown rows;
// all 0 while there is nothing to show.
struct ListWindow {
  int32_t current = 0;
  int32_t top = 0;
  int32_t bottom = 0;
};

struct OpenCardFile {
  // Empty while no card file screen runs: the status panel then shows no
  // file box.
  FileName name;
  CardFile cards;
  bool readOnly = false;
  ListWindow window;
  // The file on disk when the list was last drawn, and the bytes of the card
  // then selected: what a deletion or an edit of that card is built on.
  FileStatus shownFile;
  CardBytes shownCard{};
};

}  // namespace dorano
