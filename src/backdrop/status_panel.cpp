/*
 * Paints the background in layers: a shaded fill with the title, the date lines, then the file box
 * and the search box. The backdrop goes first because it clears the whole screen. The steps share
 * the console's window and colours, so their order matters: the date lines rely on the backdrop's
 * full-screen window and white on black.
 */
#include "backdrop/status_panel.h"

#include <array>
#include <string_view>

#include "platform/program_version.h"
#include "text/cp852.h"
#include "text/name_days.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using namespace dorano::literals;

constexpr uint8_t kLightShade = 0xB0;
// Rows 1 to 24; row 25 stays blank for the hint bar.
constexpr int kBackdropCells = Screen::kColumns * (Screen::kRows - 1);
constexpr int kLabelWidth = 10;

// Indexed directly by the calendar's weekday, so 0 must be Sunday and 6 Saturday.
constexpr std::array<std::string_view, 7> kWeekdays = {
    "Neděle"_cp, "Pondělí"_cp, "Úterý"_cp, "Středa"_cp, "Čtvrtek"_cp, "Pátek"_cp, "Sobota"_cp,
};

void PutInColour(Console& console, Colour colour, std::string_view text, int width = 0) {
  console.SetTextColour(colour);
  console.PutText(text, width);
}

void PutNumberInColour(Console& console, Colour colour, int32_t number) {
  console.SetTextColour(colour);
  console.PutNumber(number);
}

void DrawBackdrop(Console& console) {
  console.SetWindow(1, 1, Screen::kColumns, Screen::kRows);
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Black);
  console.ClearWindow();
  // Relies on the cursor starting at the top left and on a full row running on into the next.
  for (int i = 0; i < kBackdropCells; ++i) console.PutChar(kLightShade);

  console.MoveCursor(58, 2);
  console.PutText(" Dorano  verze "_cp);
  console.PutText(kProgramVersion);
  console.PutChar(' ');
  console.MoveCursor(50, 4);
  console.PutText(" Vaše kontakty vždy v pořádku"_cp);
}

void DrawDateAndNameDay(Console& console, Calendar& calendar) {
  // Read once, so that the weekday, date and name day agree even when midnight passes while
  // drawing.
  const CalendarDate today = calendar.Today();
  console.MoveCursor(52, 22);
  console.PutChar(' ');
  console.PutText(kWeekdays[static_cast<std::size_t>(today.weekday)]);
  console.PutNumber(today.day, 4);
  console.PutText(". ");
  console.PutNumber(today.month);
  console.PutText(". ");
  console.PutNumber(today.year, 4);
  console.PutChar(' ');

  console.MoveCursor(53, 23);
  console.PutChar(' ');
  // On 29 February the name is empty and only the two blanks appear.
  console.PutText(NameDayFor(static_cast<uint16_t>(today.day), static_cast<uint16_t>(today.month)));
  console.PutChar(' ');
}

void DrawFileBox(Console& console, OpenCardFile& file) {
  console.SetWindow(57, 6, 79, 9);
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Black);
  console.ClearWindow();

  PutInColour(console, Colour::White, "Soubor: "_cp, kLabelWidth);
  PutInColour(console, Colour::Yellow, file.name);
  console.NewLine();
  if (file.readOnly) PutInColour(console, Colour::Green, "       (jen pro čtení)"_cp);
  // Ends the read-only row even when it is empty, so the card count stays on the box's third row.
  console.NewLine();
  const int32_t count = file.cards.Count();
  PutInColour(console, Colour::White, "Položek: "_cp, kLabelWidth);
  PutNumberInColour(console, Colour::Yellow, count);
  console.NewLine();
  PutInColour(console, Colour::White, "Volné: "_cp, kLabelWidth);
  // Negative when the file holds more cards than it should.
  PutNumberInColour(console, Colour::Yellow, kMaxCards - count);
  console.SetTextColour(Colour::White);
}

void DrawSearchBox(Console& console, const SearchState& search) {
  console.SetWindow(50, 12, 79, 18);
  console.ClearWindow();
  // Column 50 was cleared with the box but lies outside this window, so it stays a blank left
  // margin.
  console.SetWindow(51, 12, 79, 18);
  PutInColour(console, Colour::Green, "  VYHLEDÁVÁNÍ zapnuto"_cp);
  console.NewLine();
  PutInColour(console, Colour::White, "Hledaný řetězec:"_cp);
  console.NewLine();
  // A window of its own, so that a long text wraps onto row 15.
  console.SetWindow(52, 14, 78, 15);
  // The window is 27 columns wide: a 40-character text puts 27 on row 14 and 13 on row 15.
  PutInColour(console, Colour::Yellow, search.text);
  console.SetWindow(51, 12, 79, 18);
  // Row 5 of this window is screen row 16, just below the two text rows, whether or not the text
  // wrapped.
  console.MoveCursor(1, 5);
  PutInColour(console, Colour::White, "Hledáno podle: "_cp);
  PutInColour(console, Colour::Yellow, search.fieldLabel);
  console.NewLine();
  PutInColour(console, Colour::White, "Nalezeno položek: "_cp);
  PutNumberInColour(console, Colour::Yellow, static_cast<int32_t>(search.hits.size()));
  console.NewLine();
}

}  // namespace

void DrawStatusPanel(Console& console, Calendar& calendar, OpenCardFile& file, const SearchState* search) {
  DrawBackdrop(console);
  DrawDateAndNameDay(console, calendar);
  // The boxes describe the open card file; without one neither is drawn.
  if (!file.name.empty()) {
    DrawFileBox(console, file);
    if (search) DrawSearchBox(console, *search);
  }
  RestoreColour(console);
}

}  // namespace dorano
