/*
 * Draws the status panel on a scripted terminal and reads the cells back as text, foreground
 * digits and background digits. The fixture supplies a fixed date, a file without a name and an
 * empty search; a test fills in what it needs, calls DrawStatusPanel and compares rows. A file
 * name brings up the file box, and a search text shows only together with a file name. Colours are
 * hexadecimal digits, such as F for white and E for yellow.
 */
#include "backdrop/status_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fixed_calendar.h"
#include "support/screen_dump.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

class StatusPanelTest : public testing::Test {
 protected:
  StatusPanelTest() {
    console.SetTextColour(Colour::White);
    console.SetBackColour(Colour::Blue);
    // Saving white on blue gives the tests a known attribute, 0x1F (background 1, foreground F),
    // which must be current again after a draw although the panel uses other colours.
    SaveColour(console);
  }
  const CellGrid& grid() const { return console.grid(); }
  // The shade character takes several bytes in UTF-8, so it is appended once per column;
  // std::string's repeat constructor takes only a single char.
  static std::string Shade(int columns) {
    std::string shade;
    for (int i = 0; i < columns; ++i) shade += "░";
    return shade;
  }
  // utf8 followed by shade up to the given number of columns.
  static std::string ShadeAfter(const std::string& utf8, int columns) {
    // The width is measured in CP852, where one byte is one column. " Kazimír " has 9 columns but
    // 10 bytes in UTF-8, so for 28 columns it gets 19 of shade. A text wider than columns gets
    // none and is not cut.
    return utf8 + Shade(columns - static_cast<int>(Cp852FromUtf8(utf8).size()));
  }

  test::TempDir dir;
  test::ScriptedTerminal terminal;
  // Must follow terminal, which it is built on.
  Console console{terminal};
  PosixFileSystem fs;
  test::FixedDateCalendar calendar;
  OpenCardFile file;
  SearchState search;
};

TEST_F(StatusPanelTest, WithoutAFileOnlyTheBackdropTitleDateAndNameDay) {
  // A search left switched on never shows without an open file.
  search.text.Assign("xyz");
  DrawStatusPanel(console, calendar, file, &search);

  // Each special row adds up to 80 columns: row 2, for instance, is 57 of shade and 23 for the
  // title, whose text therefore starts at column 58.
  for (int row = 1; row <= 24; ++row) {
    std::string expected = Shade(80);
    if (row == 2) expected = Shade(57) + ShadeAfter(" Dorano  verze 01.041 ", 23);
    if (row == 4) expected = Shade(49) + ShadeAfter(" Vaše kontakty vždy v pořádku", 31);
    if (row == 22) expected = Shade(51) + ShadeAfter(" Středa   5. 3. 2003 ", 29);
    if (row == 23) expected = Shade(52) + ShadeAfter(" Kazimír ", 28);
    EXPECT_EQ(RowText(grid(), row), expected) << "row " << row;
    EXPECT_EQ(RowForegrounds(grid(), row), std::string(80, 'F')) << "row " << row;
    EXPECT_EQ(RowBackgrounds(grid(), row), std::string(80, '0')) << "row " << row;
  }
  // The backdrop ends at row 24; the last row stays as the fresh console had it.
  EXPECT_EQ(RowText(grid(), 25), std::string(80, ' '));
  EXPECT_EQ(console.currentAttr, 0x1F);
}

// The weekday number counts from 0 for Sunday. The day is right-justified in two columns and the
// year in four, as the year 999 shows, while the month is not padded. 29 February has no name,
// which leaves just the two spaces around it.
TEST_F(StatusPanelTest, DateLineAndNameDayLine) {
  struct Case {
    CalendarDate date;
    const char* dateLine;     // from column 52
    const char* nameDayLine;  // from column 53
  } cases[] = {
      {{2003, 3, 5, 3}, " Středa   5. 3. 2003 ", " Kazimír "},
      {{2024, 12, 25, 3}, " Středa  25. 12. 2024 ", " 1. sv. vánoční "},
      {{2025, 10, 20, 1}, " Pondělí  20. 10. 2025 ", " Vendelín "},
      {{2024, 2, 29, 4}, " Čtvrtek  29. 2. 2024 ", "  "},
      {{999, 1, 1, 0}, " Neděle   1. 1.  999 ", " Nový rok "},
      {{2005, 7, 2, 6}, " Sobota   2. 7. 2005 ", " Patricie "},
      {{2005, 9, 30, 2}, " Úterý  30. 9. 2005 ", " Jeroným "},
      {{2005, 11, 4, 5}, " Pátek   4. 11. 2005 ", " Karel "},
  };
  for (const Case& c : cases) {
    calendar.date = c.date;
    DrawStatusPanel(console, calendar, file);
    // All cases draw on the same screen, so comparing up to column 80 also proves that a shorter
    // line covers the rest of a longer one before it.
    EXPECT_EQ(RowText(grid(), 22, 52, 80), ShadeAfter(c.dateLine, 29));
    EXPECT_EQ(RowText(grid(), 23, 53, 80), ShadeAfter(c.nameDayLine, 28));
  }
}

TEST_F(StatusPanelTest, FileBoxNameAndReadOnlyLine) {
  // The name alone brings up the box; no card file is opened in this test.
  file.name.Assign("adresy.krt");
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "read-write");
    file.readOnly = readOnly;
    DrawStatusPanel(console, calendar, file);
    EXPECT_EQ(RowText(grid(), 6, 56, 80), "░  Soubor: adresy.krt   ░");
    // Ten label columns, the ten characters of the name in yellow, then three blanks in white.
    EXPECT_EQ(RowForegrounds(grid(), 6, 57, 79), "FFFFFFFFFFEEEEEEEEEEFFF");
    EXPECT_EQ(RowText(grid(), 7, 56, 80), readOnly ? "░       (jen pro čtení) ░" : "░                       ░");
    // The read-only line is green from column 57 to 78, its leading blanks included; only the last
    // blank stays white.
    EXPECT_EQ(RowForegrounds(grid(), 7, 57, 79), readOnly ? "2222222222222222222222F" : std::string(23, 'F'));
    for (int row = 6; row <= 9; ++row) EXPECT_EQ(RowBackgrounds(grid(), row, 57, 79), std::string(23, '0'));
    EXPECT_EQ(console.currentAttr, 0x1F);
  }
}

// The free room is the limit of 10000 less the card count and is not held at zero: 10001 cards
// show -1.
TEST_F(StatusPanelTest, FileBoxCountsTheCardsAndTheFreeRoom) {
  struct Case {
    int32_t cards;
    const char* countLine;  // columns 57-79 of row 8
    const char* freeLine;   // of row 9
  } cases[] = {
      {0, " Položek: 0            ", "   Volné: 10000        "},
      {1, " Položek: 1            ", "   Volné: 9999         "},
      {10000, " Položek: 10000        ", "   Volné: 0            "},
      {10001, " Položek: 10001        ", "   Volné: -1           "},
  };
  file.name.Assign("adresy.krt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    // The count follows from the file's size, so zero-filled records are enough.
    dir.Write("adresy.krt", std::string(static_cast<std::size_t>(c.cards) * kCardSize, '\0'));
    ASSERT_EQ(file.cards.Open(fs, "adresy.krt", OpenMode::ReadOnly), 0);
    DrawStatusPanel(console, calendar, file);
    // Closed only after the draw, which counts the cards of the open file, and before the next
    // case rewrites it.
    file.cards.Close();
    EXPECT_EQ(RowText(grid(), 8, 57, 79), c.countLine);
    EXPECT_EQ(RowText(grid(), 9, 57, 79), c.freeLine);
    // Labels white, numbers yellow.
    const std::string count = std::to_string(c.cards), free = std::to_string(kMaxCards - c.cards);
    // The label fills columns 57 to 66, so the number starts at 67; for 10000 the range ends at
    // 71, ten white cells and five yellow.
    EXPECT_EQ(RowForegrounds(grid(), 8, 57, 66 + static_cast<int>(count.size())),
              std::string(10, 'F') + std::string(count.size(), 'E'));
    EXPECT_EQ(RowForegrounds(grid(), 9, 57, 66 + static_cast<int>(free.size())),
              std::string(10, 'F') + std::string(free.size(), 'E'));
    // The shade right of the box must survive even the widest number.
    EXPECT_EQ(RowText(grid(), 9, 80, 80), "░");
  }
}

TEST_F(StatusPanelTest, SearchBoxWrapsALongTextOntoRow15) {
  file.name.Assign("adresy.krt");
  // Forty characters: row 14 takes 27 of them in columns 52 to 78, and the other 13 go on in row
  // 15.
  search.text.Assign("abcdefghijklmnopqrstuvwxyz0123456789ABCD");
  search.fieldLabel.Assign(Cp852FromUtf8("-fulltextově-"));
  // Only the number of hits is shown, so their values do not matter; 65535 tests a five-digit
  // count.
  search.hits.assign(65535, 0);
  DrawStatusPanel(console, calendar, file, &search);

  const char* expected[] = {
      "░   VYHLEDÁVÁNÍ zapnuto        ░",  // 12
      "░ Hledaný řetězec:             ░",  // 13
      "░  abcdefghijklmnopqrstuvwxyz0 ░",  // 14
      "░  123456789ABCD               ░",  // 15
      "░ Hledáno podle: -fulltextově- ░",  // 16
      "░ Nalezeno položek: 65535      ░",  // 17
      "░                              ░",  // 18
  };
  for (int row = 12; row <= 18; ++row) {
    EXPECT_EQ(RowText(grid(), row, 49, 80), expected[row - 12]) << "row " << row;
    EXPECT_EQ(RowBackgrounds(grid(), row, 50, 79), std::string(30, '0')) << "row " << row;
  }
  // The rows just above and below the box must still be shade, which fixes its height at rows 12
  // to 18.
  for (int row : {10, 11, 19}) EXPECT_EQ(RowText(grid(), row, 49, 80), Shade(32)) << "row " << row;
  EXPECT_EQ(RowForegrounds(grid(), 12, 51, 71), std::string(21, '2'));
  EXPECT_EQ(RowForegrounds(grid(), 13, 51, 66), std::string(16, 'F'));
  EXPECT_EQ(RowForegrounds(grid(), 14, 52, 78), std::string(27, 'E'));
  EXPECT_EQ(RowForegrounds(grid(), 15, 52, 64), std::string(13, 'E'));
  // Fifteen white columns of label, then the 13 characters of the field name in yellow.
  EXPECT_EQ(RowForegrounds(grid(), 16, 51, 78), std::string(15, 'F') + std::string(13, 'E'));
  EXPECT_EQ(RowForegrounds(grid(), 17, 51, 73), std::string(18, 'F') + std::string(5, 'E'));
  EXPECT_EQ(console.currentAttr, 0x1F);
}

}  // namespace
}  // namespace dorano
