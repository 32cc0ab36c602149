/*
 * Saves white on blue, switches to yellow on red and then draws the box, so that the 0x1F expected
 * afterwards shows the saved colours coming back rather than the current ones staying.
 */
#include "backdrop/working_box.h"

#include <gtest/gtest.h>

#include "support/fixed_calendar.h"
#include "support/screen_dump.h"
#include "support/scripted_terminal.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

TEST(WorkingBoxTest, DrawsTheBoxAndLeavesItsInsideAndTheBaseColours) {
  test::ScriptedTerminal terminal;
  Console console{terminal};
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Blue);
  SaveColour(console);
  console.SetTextColour(Colour::Yellow);
  console.SetBackColour(Colour::Red);

  ShowWorking(console);

  EXPECT_EQ(RowText(console.grid(), 7, 28, 53), " ╔══════════════════════╗ ");
  EXPECT_EQ(RowText(console.grid(), 8, 28, 53), " ║  Pracuji...          ║ ");
  EXPECT_EQ(RowText(console.grid(), 9, 28, 53), " ╚══════════════════════╝ ");
  for (int row = 7; row <= 9; ++row) {
    EXPECT_EQ(RowForegrounds(console.grid(), row, 28, 53), "7" + std::string(24, 'F') + "7") << row;
    EXPECT_EQ(RowBackgrounds(console.grid(), row, 28, 53), "0" + std::string(24, '5') + "0") << row;
  }
  EXPECT_EQ(console.currentAttr, 0x1F);
  // The frame fills columns 29 to 52 of rows 7 to 9, so its inside is columns 30 to 51 of row 8;
  // the window is left there, not on the full screen.
  EXPECT_EQ(console.windowLeft(), 30);
  EXPECT_EQ(console.windowTop(), 8);
  EXPECT_EQ(console.windowRight(), 51);
  EXPECT_EQ(console.windowBottom(), 8);
}

}  // namespace
}  // namespace dorano
