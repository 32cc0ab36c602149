#include "output/card_export.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "backdrop/working_box.h"
#include "output/shown_fields.h"
#include "platform/atomic_replace.h"
#include "platform/file_names.h"
#include "text/cp852.h"
#include "toolkit/file_listing.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/line_input.h"

namespace dorano {

using namespace literals;

namespace {

constexpr int kNameLength = 8;
constexpr int kCaptionWidth = 14;
constexpr int32_t kReplacePauseMs = 2000;
constexpr int32_t kNewFilePauseMs = 3000;
constexpr std::string_view kLineEnd = "\r\n";

std::string RightAligned(std::string_view text, int width) {
  const int blanks = width - static_cast<int>(text.size());
  return std::string(static_cast<std::size_t>(blanks > 0 ? blanks : 0), ' ') + std::string(text);
}

// A text from a card or caption file as the export writes it: control bytes
// (an escape sequence, a bare CR or LF, NUL) would drive the terminal of
// whoever prints the file, so each becomes "?".
std::string WithoutControlBytes(std::string_view text) {
  std::string out(text);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return static_cast<uint8_t>(c) < 32; }, '?');
  return out;
}

// The whole export: a header of seven lines, then one line a shown field.
std::string ExportText(const FileName& fileName, const CustomLabels& captions, const Card& card, int32_t number,
                       int32_t count, const CalendarDate& today) {
  std::string text;
  auto line = [&text](std::string_view content) {
    text += content;
    text += kLineEnd;
  };
  line("");
  line(std::string("  --- Program Dorano (výpis karty)"_cp) + "       " + std::string("kontakty vždy po ruce"_cp) +
       "   ---");
  line("");
  line(std::string(" Název souboru: "_cp) + WithoutControlBytes(fileName.view()));
  line(std::string("   Karta číslo: "_cp) + std::to_string(number) + " / " + std::to_string(count));
  line(std::string("       Uloženo: "_cp) + std::to_string(today.day) + ". " + std::to_string(today.month) + ". " +
       std::to_string(today.year));
  line("");
  for (const ShownField& field : ShownFields(card, captions))
    line(RightAligned(WithoutControlBytes(field.caption), kCaptionWidth) + ": " + WithoutControlBytes(field.text));
  return text;
}

// Reads the name until it is one that may be used; nothing when the user gave
// up with Esc.
std::optional<std::string> AskFileName(Console& console) {
  for (;;) {
    console.MoveCursor(20, 22);
    console.PutText("Jméno souboru: "_cp);
    console.SetTextColour(Colour::Yellow);
    console.SetBackColour(Colour::Green);
    console.PutText("         .txt ");
    console.MoveCursor(console.CursorX() - 13, console.CursorY());
    std::optional<std::string> name = InputLine(console, kNameLength);
    RestoreColour(console);
    if (!name) return std::nullopt;
    if (!name->empty() && (*name)[0] != ' ') return name;
  }
}

// A file that is there but cannot be opened (or whose state cannot be read)
// counts as existing too, so that nothing is replaced without the question.
bool FileExists(FileSystem& fs, const std::string& path) {
  std::unique_ptr<OpenFile> file;
  if (fs.Open(path, OpenMode::ReadOnly, file) == 0) {
    // Only opened to see that it is there; nothing was read.
    file->Close();
    return true;
  }
  FileStatus status;
  return fs.Status(path, status) != 0 || status.kind != FileKind::Missing || status.isSymlink;
}

// Asks before an existing file is replaced; true for yes.
bool ConfirmOverwrite(Console& console, std::string_view typedName) {
  DrawQuestionFrame(console, 13, 8, 67, 10);
  console.PutText(" Soubor ");
  console.PutText(typedName);
  console.PutText(".txt již existuje. Přepsat (A/N)? "_cp);
  return AskYesNo(console);
}

void ShowWriteError(Console& console, int32_t pauseMs) {
  DrawWarningFrame(console, 25, 12, 55, 16, "CHYBA!");
  console.NewLine();
  console.PutText(" Chyba zápisu na disk!!!"_cp);
  PauseOrKey(console, pauseMs);
}

}  // namespace

void ExportCard(App& app, int32_t number) {
  Console& console = app.console;
  OpenCardFile& file = app.file;
  ShowHintBar(console, " Enter¤ potvrzení¤   Esc¤ storno"_cp);
  DrawFrame(console, 1, 1, 80, 24, "Výstup do textového souboru / existující soubory"_cp);
  ListFiles(console, app.fs, "txt");
  const std::optional<std::string> typedName = AskFileName(console);
  if (!typedName) return;

  ShowWorking(console);
  const std::string path = SystemFileName(*typedName + ".txt");
  Card card;
  file.cards.Read(number - 1, card);

  int32_t errorPauseMs = kNewFilePauseMs;
  if (FileExists(app.fs, path)) {
    if (!ConfirmOverwrite(console, *typedName)) return;
    errorPauseMs = kReplacePauseMs;
  }

  // Written whole or not at all: a failure leaves no part of the new text and
  // the old file as it was.
  const std::string text = ExportText(file.name, app.captions, card, number, file.cards.Count(), app.calendar.Today());
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (ReplaceFileAtomically(app.fs, path, bytes) != 0) ShowWriteError(console, errorPauseMs);
}

}  // namespace dorano
