/*
 * Plays whole runs of the program from scripted keys and checks the main menu on the screens
 * captured along the way: the highlighted row, the growth of the frame, the history names and the
 * background of the help. Each case resets the state, writes dorano.his and queues its keys before
 * Run plays them, so a script has to reach from the info box to the answered quit question. atKeys
 * gets one screen for each key read, taken before the key acts: screen 0 is the info box and
 * screen 1 the fresh menu.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/program_path.h"
#include "shell/shell_fixture.h"
#include "support/screen_dump.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using test::HistoryBytes;
using test::RowBackgrounds;
using test::RowText;

class MainMenuTest : public test::ShellTest {
 protected:
  // The menu rows (1-8) drawn highlighted, read from the screen.
  static std::vector<int> HighlightedRows(const CellGrid& grid) {
    // A list rather than one number, so that two highlighted rows, or none, fail the comparison
    // with a one-element vector.
    std::vector<int> rows;
    for (int row = 1; row <= 8; ++row) {
      // Screen row 9 lies between the fixed rows and the history: menu row 5 is on screen row 5 +
      // 3 = 8, menu row 6 on 6 + 4 = 10.
      const int screenRow = row <= 5 ? row + 3 : row + 4;
      // Columns 6 to 39 are the 34 cells between the frame's sides. One cell of another colour
      // keeps the row off the list.
      if (RowBackgrounds(grid, screenRow, 6, 39) == std::string(34, '6')) rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(MainMenuTest, Navigation) {
  const KeyCode up = key::kUp, down = key::kDown, enter = key::kEnter;
  // keys are those pressed in the menu alone. With n history names the menu has 5 + n rows and the
  // arrows wrap, so with three names four Ups from row 1 pass 8, 7 and 6 and end on 5. The 'n'
  // after an opened entry declines to create its missing card file; the selection is then on row
  // 6, whichever entry was opened.
  struct Case {
    const char* what;
    std::vector<std::string> history;
    std::vector<KeyCode> keys;
    int selected;
  } cases[] = {
      {"empty: Up from row 1 to KONEC", {}, {up}, 5},
      {"empty: Up twice", {}, {up, up}, 4},
      {"empty: Down from KONEC to row 1", {}, {down, down, down, down, down}, 1},
      {"empty: keys 1-3 do nothing", {}, {down, '1', '2', '3'}, 2},
      {"three: Up from row 1 to row 8", {"a", "b", "c"}, {up}, 8},
      {"three: Down to row 8", {"a", "b", "c"}, {down, down, down, down, down, down, down}, 8},
      {"three: Down from row 8 to row 1", {"a", "b", "c"}, {up, down}, 1},
      {"two: Up from row 1 to row 7", {"a", "b"}, {up}, 7},
      {"two: key 3 does nothing", {"a", "b"}, {down, down, '3'}, 3},
      {"two: key 2 opens the entry, row 6 after", {"a", "b"}, {down, down, '2', 'n'}, 6},
      {"three: Enter on row 8 opens it, row 6 after", {"a", "b", "c"}, {up, enter, 'n'}, 6},
      {"three: key 1 from KONEC", {"a", "b", "c"}, {up, up, up, up, '1', 'n'}, 6},
      {"keys that do nothing", {"a"}, {down, 'x', key::kPgDn, key::kF2, key::kBackspace}, 2},
      {"clipboard row keeps the selection", {"a"}, {down, down, enter, 'x'}, 3},
      // Esc leaves the file chooser and the deletion dialog at their name prompts;
      // the clipboard view that follows takes one key.
      {"file rows keep the selection", {"a"}, {enter, key::kEsc, down, enter, key::kEsc, down, enter, 'x'}, 3},
      // Esc closes the help.
      {"help keeps the selection", {"a"}, {down, down, down, enter, key::kEsc, key::kF1, key::kEsc}, 4},
  };
  // The case that opens the help needs the built help file. The directory is set once, so it has
  // to outlast the ResetState of each case.
  app.programDirectory = ProgramDirectoryOf(DORANO_BUILT_HELP_FILE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetState(app);
    // The size check and the index below count from the start of this run, so the screens of the
    // case before have to go.
    terminal.atKeys.clear();
    dir.Write("dorano.his", HistoryBytes(c.history, static_cast<uint8_t>(c.history.size())));
    terminal.Press(key::kEnter);
    for (KeyCode k : c.keys) terminal.Press(k);
    terminal.Press(key::kEsc).Press('a');
    ASSERT_EQ(Run(), 0);
    // Four keys are the frame of a script with one key of its own: Enter, that key, Esc and 'a'.
    // An equal count shows that every key was read, and Esc then has index keys.size() + 1, here
    // 2.
    ASSERT_EQ(terminal.atKeys.size(), c.keys.size() + 3);
    // The menu as it stood when Esc was read.
    EXPECT_EQ(HighlightedRows(terminal.atKeys[c.keys.size() + 1]), std::vector<int>{c.selected});
  }
}

TEST_F(MainMenuTest, CardFileScreensEndWithTheReturnReset) {
  struct Case {
    const char* what;
    // In the last script Up wraps from row 1 to row 6, the only history entry. Each 'n' declines
    // the creation of the missing card file and so returns to the menu.
    std::vector<KeyCode> keys;
  } cases[] = {
      {"the file chooser", {key::kEnter, 'a', key::kEnter, 'n'}},
      {"a history entry by its key", {'1', 'n'}},
      {"a history entry by Enter", {key::kUp, key::kEnter, 'n'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetState(app);
    dir.Write("dorano.his", HistoryBytes({"a.krt"}, 1));
    terminal.Press(key::kEnter);
    for (KeyCode k : c.keys) terminal.Press(k);
    terminal.Press(key::kEsc).Press('a');
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(app.file.name.empty());
  }
}

TEST_F(MainMenuTest, FrameGrowsWithTheHistoryAndStopsAtThree) {
  struct Case {
    std::vector<std::string> history;
    // Kept apart from history so that a record can claim more names than it holds.
    uint8_t count;
    int bottomRow;
    int historyRows;
  } cases[] = {
      {{}, 0, 11, 0},
      {{"a.krt"}, 1, 12, 1},
      {{"a.krt", "b.krt"}, 2, 13, 2},
      {{"a.krt", "b.krt", "c.krt"}, 3, 14, 3},
      // A damaged count byte: the menu shows three rows, nothing past them.
      {{"a.krt", "b.krt", "c.krt"}, 9, 14, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    test::ResetState(app);
    terminal.atKeys.clear();
    dir.Write("dorano.his", HistoryBytes(c.history, c.count));
    terminal.Press(key::kEnter).Press(key::kUp).Press(key::kEsc).Press('a');
    ASSERT_EQ(Run(), 0);
    // Enter, Up and Esc have indexes 0, 1 and 2, so this is the menu after Up.
    const CellGrid& menu = terminal.atKeys[2];
    EXPECT_EQ(RowText(menu, c.bottomRow, 5, 40), "╚══════════════════════════════════╝");
    std::string shade;
    // The shade character takes three bytes in UTF-8, so the string constructor that repeats one
    // char cannot build this row.
    for (int column = 5; column <= 40; ++column) shade += "░";
    EXPECT_EQ(RowText(menu, c.bottomRow + 1, 5, 40), shade);
    for (int k = 1; k <= c.historyRows; ++k) {
      const std::string number = std::to_string(k);
      // The parts fill the 34 columns only for names of five characters: 3 + 8 + 5 + 18.
      EXPECT_EQ(RowText(menu, 9 + k, 6, 39), " " + number + ".        " + c.history[k - 1] + std::string(18, ' '));
    }
    // Up from row 1 went to the last row there is.
    EXPECT_EQ(HighlightedRows(menu), std::vector<int>{5 + c.historyRows});
  }
}

// The history's names are paths as far as the system is concerned: one that
// leaves the current folder, or whose control bytes show it as another name,
// must neither be drawn nor opened.
TEST_F(MainMenuTest, HistoryEntriesThatAreNotPlainNamesShowEmptyAndOpenNothing) {
  // The folder and both card files exist, so an entry let through by mistake would find something
  // to open and the test would notice.
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  dir.Write("sub/x.krt", std::string(378, '\0'));
  dir.Write("x.krt", std::string(378, '\0'));
  // On a terminal that obeys them, three backspaces after x.krt put "up" over "kr" and show x.upt;
  // Esc [2J would clear the screen.
  struct Case {
    std::string name;
  } cases[] = {{"sub/x.krt"}, {"/etc/passwd"}, {".."}, {"."}, {"x.krt\x08\x08\x08up"}, {"x\x1b[2J.krt"}, {"x.krt\x7f"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetState(app);
    terminal.atKeys.clear();
    dir.Write("dorano.his", HistoryBytes({c.name}, 1));
    terminal.Press(key::kEnter).Press('1').Press(key::kDown).Press(key::kEsc).Press('a');
    ASSERT_EQ(Run(), 0);
    // Screen 1 is the menu before '1' and screen 2 the one after it. The frame's corner on both
    // shows that no other screen was opened.
    for (const int at : {1, 2}) {
      EXPECT_EQ(RowText(terminal.atKeys[static_cast<std::size_t>(at)], 10, 6, 39), " 1. " + std::string(30, ' '));
      EXPECT_EQ(RowText(terminal.atKeys[static_cast<std::size_t>(at)], 2, 5, 40).substr(0, 3), "╔");
    }
  }
}

TEST_F(MainMenuTest, HelpFrameTakesTheBackgroundOfTheThirdHistoryRow) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    // The colour digit as RowBackgrounds gives it; '6' is also that of a highlighted menu row.
    char background;
  } cases[] = {
      {"row 8 selected: brown", {key::kUp}, '6'},
      {"row 7 selected: blue", {key::kUp, key::kUp}, '1'},
      {"row 1 selected: blue", {}, '1'},
  };
  app.programDirectory = ProgramDirectoryOf(DORANO_BUILT_HELP_FILE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetState(app);
    terminal.atKeys.clear();
    dir.Write("dorano.his", HistoryBytes({"a.krt", "b.krt", "c.krt"}, 3));
    terminal.Press(key::kEnter);
    for (KeyCode k : c.keys) terminal.Press(k);
    terminal.Press(key::kF1).Press(key::kEsc).Press(key::kEsc).Press('a');
    ASSERT_EQ(Run(), 0);
    // Five keys surround the case's own: Enter, F1, the Esc that closes the help, the Esc that
    // leaves the menu, and 'a'. With one Up the help is screen 3.
    ASSERT_EQ(terminal.atKeys.size(), c.keys.size() + 5);
    // The help screen as it stood when its closing Esc was read.
    const CellGrid& help = terminal.atKeys[c.keys.size() + 2];
    // The menu's frame starts in column 5, so a corner in column 2 proves that the help was really
    // open.
    EXPECT_EQ(RowText(help, 2, 2, 79).substr(0, 3), "╔");
    EXPECT_EQ(RowBackgrounds(help, 2, 2, 79), std::string(78, c.background));
    EXPECT_EQ(RowBackgrounds(help, 23, 2, 79), std::string(78, c.background));
  }
}

}  // namespace
}  // namespace dorano
