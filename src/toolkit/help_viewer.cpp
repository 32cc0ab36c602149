#include "toolkit/help_viewer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/help_file.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

namespace {

// PgUp and PgDn keep two lines of the old page in view.
constexpr int kPageStep = kHelpPageLines - 2;

struct ErrorBox {
  int x1, y1, x2, y2;
  std::string_view before, after;  // the message around the path
};

constexpr ErrorBox kNotAvailable{2, 9, 79, 15, " Soubor nápovědy "_cp, " není dostupný!"_cp};
constexpr ErrorBox kDamaged{2, 9, 79, 15, "Soubor nápovědy "_cp, " je poškozen"_cp};
constexpr ErrorBox kNotClosed{13, 10, 67, 14, "Soubor nápovědy "_cp, " nelze zavřít!"_cp};

void ShowErrorBox(Console& console, const ErrorBox& box, std::string_view path) {
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Red);
  DrawFrame(console, box.x1, box.y1, box.x2, box.y2, "CHYBA!");
  console.PutText(box.before);
  console.PutText(path);
  console.PutText(box.after);
  console.NewLine();
  WaitAnyKey(console);
}

// Clears the window and writes the page that starts at line top; false when a
// line cannot be read, after the lines before it were written.
bool ShowPage(Console& console, OpenFile& file, int64_t top) {
  console.ClearWindow();
  HelpRecord record;
  for (int i = 0; i < kHelpPageLines; ++i) {
    const auto offset = static_cast<uint64_t>(top + i) * kHelpRecordSize;
    std::size_t count = 0;
    if (file.ReadAt(offset, record, count) != 0 || count != record.size()) return false;
    console.PutText(HelpLineText(record));
    console.NewLine();
  }
  return true;
}

// The top line after a key, kept so that the last page is always full.
int64_t MovedTop(KeyCode pressed, int64_t top, int64_t lineCount) {
  switch (pressed) {
    case key::kUp: --top; break;
    case key::kDown: ++top; break;
    case key::kPgUp: top -= kPageStep; break;
    case key::kPgDn: top += kPageStep; break;
    case key::kHome:
    case key::kCtrlHome: top = 0; break;
    case key::kEnd:
    case key::kCtrlEnd: top = lineCount; break;
    default: break;
  }
  return std::min(std::max<int64_t>(top, 0), lineCount - kHelpPageLines);
}

// The number of the first line that reads heading, 0 when none does, so that
// the page starting there is shown; nothing when a line cannot be read.
std::optional<int64_t> LineOfHeading(OpenFile& file, int64_t lineCount, std::string_view heading) {
  HelpRecord record;
  for (int64_t line = 0; line < lineCount; ++line) {
    std::size_t count = 0;
    if (file.ReadAt(static_cast<uint64_t>(line) * kHelpRecordSize, record, count) != 0 || count != record.size())
      return std::nullopt;
    if (HelpLineText(record) == heading) return line;
  }
  return 0;
}

}  // namespace

void ShowHelpFile(Console& console, FileSystem& fs, std::string_view path, std::string_view startHeading) {
  std::unique_ptr<OpenFile> file;
  if (fs.Open(std::string(path), OpenMode::ReadOnly, file) != 0) {
    ShowErrorBox(console, kNotAvailable, path);
    return;
  }
  // The box reports the damage; a failed close would add nothing to it.
  const auto reportDamage = [&] {
    file->Close();
    ShowErrorBox(console, kDamaged, path);
  };
  uint64_t size = 0;
  if (file->Size(size) != 0) {
    console.ClearWindow();
    reportDamage();
    return;
  }
  // A shorter piece at the end is not a line. A file shorter than a page
  // fails on its first page, so the clamp below never goes negative.
  const auto lineCount = static_cast<int64_t>(size / kHelpRecordSize);
  int64_t top = 0;
  if (!startHeading.empty()) {
    const std::optional<int64_t> heading = LineOfHeading(*file, lineCount, startHeading);
    if (!heading) {
      console.ClearWindow();
      reportDamage();
      return;
    }
    top = std::max<int64_t>(std::min(*heading, lineCount - kHelpPageLines), 0);
  }
  for (KeyCode pressed = 0; pressed != key::kEsc;) {
    if (!ShowPage(console, *file, top)) {
      reportDamage();
      return;
    }
    pressed = ReadKey(console);
    top = MovedTop(pressed, top, lineCount);
  }
  if (file->Close() != 0) ShowErrorBox(console, kNotClosed, path);
}

void OpenHelp(Console& console, FileSystem& fs, const std::string& programDirectory, std::string_view startHeading) {
  ShowHintBar(console, " ↑¤/¤↓¤ ¤PageUp¤/¤PageDn¤ pohyb¤  Esc¤ konec"_cp);
  DrawFrame(console, 2, 2, 79, 23, "NÁPOVĚDA"_cp);
  ShowHelpFile(console, fs, programDirectory + "dorano.hlp", startHeading);
}

}  // namespace dorano
