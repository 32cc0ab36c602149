// The four-column listing of the files in the current directory that carry
// one extension, as the card file dialogs and the export show it: twelve
// columns a name, 72 names a page, a key between pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "toolkit/console.h"

namespace dorano {

// The names in the current directory that end in "." + extension, ignoring
// letter case, in byte order, as CP852 shows them (names it cannot spell left
// out); directories and hidden files included. Names holding a control byte
// are left out: they cannot be typed and would move the cursor when written. An unreadable directory gives no names.
std::vector<std::string> MatchingFileNames(FileSystem& fs, std::string_view extension);

// A name the listing left on the screen, and where: the window column and
// row of its 12-column slot.
struct ListedName {
  std::string name;
  int column = 0;
  int row = 0;
};

// Lists those names in yellow from the top-left corner of the current window
// at window columns 1, 20, 40 and 60, each right-aligned in 12 columns; after
// every 72 names it waits for a key and clears the window. Returns with the
// base colours and the cursor at column 1, two rows below the last row
// written, and gives the names of the page left on the screen.
std::vector<ListedName> ListFiles(Console& console, FileSystem& fs, std::string_view extension);

// Rewrites a listed name in its slot, white on brown where highlighted and
// in the listing's yellow otherwise; the cursor and colours stay.
void DrawListedName(Console& console, const ListedName& listed, bool highlighted);

}  // namespace dorano
