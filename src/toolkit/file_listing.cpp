#include "toolkit/file_listing.h"

#include <algorithm>

#include "platform/file_names.h"
#include "text/cp852.h"
#include "text/czech_text.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

namespace {

constexpr int kNamesPerRow = 4;
constexpr int kNamesPerPage = 72;
constexpr int kNameWidth = 12;
constexpr int kColumnOf[kNamesPerRow] = {1, 20, 40, 60};

bool HasControlByte(std::string_view name) {
  // Without the cast, accented CP852 bytes would be negative where char is signed and would count
  // as control bytes.
  return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<uint8_t>(c) < 32; });
}

}  // namespace

std::vector<std::string> MatchingFileNames(FileSystem& fs, std::string_view extension) {
  std::vector<std::string> onDisk;
  if (fs.ListDirectory(".", onDisk) != 0) return {};
  // A name CP852 cannot spell could not be typed either, and shown with
  // letters dropped it would name another file.
  std::vector<std::string> names;
  for (const std::string& name : onDisk) {
    if (std::optional<std::string> shown = ShownFileName(name)) names.push_back(std::move(*shown));
  }
  const std::string suffix = CzechUpperString(std::string(".").append(extension));
  std::erase_if(names, [&](const std::string& name) {
    // The length test comes first: for a name shorter than the suffix the subtraction would wrap
    // round and substr would throw.
    return name.size() < suffix.size() || HasControlByte(name) ||
           CzechUpperString(std::string_view(name).substr(name.size() - suffix.size())) != suffix;
  });
  // The directory hands its entries over in no useful order.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<ListedName> ListFiles(Console& console, FileSystem& fs, std::string_view extension) {
  console.SetTextColour(Colour::Yellow);
  std::vector<ListedName> shown;
  const std::vector<std::string> names = MatchingFileNames(fs, extension);
  if (names.empty()) {
    console.PutText("    ( žádné soubory )"_cp);
    console.NewLine();
  }
  int32_t counter = 0;
  for (const std::string& name : names) {
    ++counter;
    const ListedName listed{name, kColumnOf[(counter - 1) % kNamesPerRow], (counter - 1) / kNamesPerRow + 1};
    shown.push_back(listed);
    // No wait between the names: each would show the screen and sleep, and a
    // page of them took most of a second on a busy machine.
    console.MoveCursor(listed.column, listed.row);
    console.PutText(std::string_view(name).substr(0, kNameWidth), kNameWidth);
    console.NewLine();
    if (counter % kNamesPerPage == 0) {
      WaitAnyKey(console);
      console.ClearWindow();
      counter = 0;
      shown.clear();
    }
  }
  RestoreColour(console);
  console.NewLine();
  return shown;
}

void DrawListedName(Console& console, const ListedName& listed, bool highlighted) {
  const uint8_t attr = console.currentAttr;
  const int column = console.CursorX(), row = console.CursorY();
  // This replaces the whole attribute, so it must precede the colour changes. The caller's colours
  // wait in a local, as SaveColour would overwrite the base colours.
  RestoreColour(console);
  console.SetTextColour(highlighted ? Colour::White : Colour::Yellow);
  if (highlighted) console.SetBackColour(Colour::Brown);
  console.MoveCursor(listed.column, listed.row);
  console.PutText(std::string_view(listed.name).substr(0, kNameWidth), kNameWidth);
  console.currentAttr = attr;
  console.MoveCursor(column, row);
}

}  // namespace dorano
