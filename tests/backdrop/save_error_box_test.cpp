/*
 * Checks what the user sees when a card file is committed: an error box held for two seconds if
 * the commit fails, nothing if it succeeds. Each test opens a file in a temporary directory,
 * inserts a card so that there is a change to write, and calls CommitShowingError. Time comes from
 * the scripted terminal, so the wait can be measured exactly.
 */
#include "backdrop/save_error_box.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "store/card_file_operations.h"
#include "store/store_rig.h"
#include "support/expected_text.h"
#include "support/faulty_file_system.h"
#include "support/screen_dump.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using test::FileBytes;
using test::MakeCard;
using test::Repeat;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

// A console on white and blue over a scripted clock, and a card file whose
// calls can be made to fail.
struct Rig {
  Rig() {
    console.SetTextColour(Colour::White);
    console.SetBackColour(Colour::Blue);
    SaveColour(console);
  }
  // The order of these members matters: fs wraps posix and console wraps terminal, so each must be
  // built after what it refers to. The card file comes last and is destroyed first, while the file
  // system it was opened on still exists.
  PosixFileSystem posix;
  test::FaultyFileSystem fs{posix};
  test::ScriptedTerminal terminal;
  Console console{terminal};
  CardFile file;
};

TEST(SaveErrorBox, AFailedCommitIsDrawnYellowOnRedAndWaitsTwoSecondsWhateverTheKeys) {
  test::TempDir dir;
  Rig rig;
  dir.Write("a.krt", FileBytes({MakeCard("Adam", "Karel")}));
  ASSERT_EQ(rig.file.Open(rig.fs, "a.krt", OpenMode::ReadWrite), 0);
  ASSERT_FALSE(InsertCardSorted(rig.file, MakeCard("Dvořák", "Eva")).refused);
  // This key arrives a quarter of the way through the wait; it must neither shorten it nor be
  // taken from the queue.
  rig.terminal.PressAt(500, 'x');
  rig.fs.FailCall(test::FileCall::Rename, 1, ENOSPC);
  CommitShowingError(rig.console, rig.file);

  const CellGrid& grid = rig.console.grid();
  EXPECT_EQ(RowText(grid, 8, 22, 58), " ╔" + Repeat("═", 33) + "╗ ");
  EXPECT_EQ(RowText(grid, 9, 23, 57), "║" + std::string(33, ' ') + "║");
  EXPECT_EQ(RowText(grid, 10, 23, 57), "║  Chyba při ukládání souboru" + std::string(5, ' ') + "║");
  EXPECT_EQ(RowText(grid, 11, 23, 57), "║" + std::string(33, ' ') + "║");
  EXPECT_EQ(RowText(grid, 12, 23, 57), "╚" + Repeat("═", 33) + "╝");
  for (int row = 8; row <= 12; ++row) {
    EXPECT_EQ(RowForegrounds(grid, row, 23, 57), std::string(35, 'E')) << "row " << row;
    // The box paints columns 23 to 57 only, so columns 22 and 58 keep background 0.
    EXPECT_EQ(RowBackgrounds(grid, row, 22, 58), "0" + std::string(35, '4') + "0") << "row " << row;
  }
  EXPECT_EQ(rig.terminal.now(), 2000u);
  EXPECT_EQ(rig.terminal.keysLeft(), 1u) << "the wait consumes no key";
  EXPECT_EQ(rig.console.currentAttr, rig.console.savedAttr);
  // The window is left on the box's interior, 33 columns by 3 rows, so code that draws afterwards
  // has to set its own.
  EXPECT_EQ(rig.console.windowLeft(), 24);
  EXPECT_EQ(rig.console.windowTop(), 9);
  EXPECT_EQ(rig.console.windowRight(), 56);
  EXPECT_EQ(rig.console.windowBottom(), 11);
}

TEST(SaveErrorBox, ASuccessfulCommitShowsNothing) {
  test::TempDir dir;
  Rig rig;
  dir.Write("a.krt", "");
  ASSERT_EQ(rig.file.Open(rig.fs, "a.krt", OpenMode::ReadWrite), 0);
  ASSERT_FALSE(InsertCardSorted(rig.file, MakeCard("Adam", "Karel")).refused);
  // Row 10 is where the error message would stand.
  const std::string before = RowText(rig.console.grid(), 10, 1, 80);
  CommitShowingError(rig.console, rig.file);
  EXPECT_EQ(RowText(rig.console.grid(), 10, 1, 80), before);
  EXPECT_EQ(rig.terminal.now(), 0u);
  EXPECT_EQ(dir.Read("a.krt"), FileBytes({MakeCard("Adam", "Karel")}));
}

}  // namespace
}  // namespace dorano
