/*
 * Runs the whole program with scripted keys and checks it from the start-up banner to the
 * farewell: the screens captured at key reads and at delays, the console as Run leaves it, and
 * dorano.his on disk. Most scripts begin with Enter for the info box and end with Esc and 'a' for
 * the quit question; a file on the command line leaves the info box out. Screens are indexed in
 * the order of the keys, so one key more in a script shifts the indexes after it.
 */
#include "shell/main_program.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/fatal_error.h"
#include "shell/shell_fixture.h"
#include "support/golden_screen.h"
#include "support/screen_dump.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using test::ExpectGoldenScreen;
using test::HistoryBytes;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

class MainProgramTest : public test::ShellTest {};

TEST_F(MainProgramTest, FirstRunInfoBoxMenuQuitQuestionAndFarewell) {
  terminal.Press(key::kEnter).Press(key::kEsc).Press('a');
  EXPECT_EQ(Run(), 0);

  // An ASSERT, since the lines below index these three screens.
  ASSERT_EQ(terminal.atKeys.size(), 3u);
  ExpectGoldenScreen(terminal.atKeys[0], "shell/golden", "info_box.txt");
  ExpectGoldenScreen(terminal.atKeys[1], "shell/golden", "main_menu_empty.txt");
  ExpectGoldenScreen(terminal.atKeys[2], "shell/golden", "quit_question.txt");
  // The farewell waits for no key and so has no entry in atKeys; it is what the console still
  // shows after Run.
  ExpectGoldenScreen(console.grid(), "shell/golden", "farewell.txt");
  // The test wrote no history file, so the run made this one: a full record with no names and a
  // count of 0.
  EXPECT_EQ(dir.Read("dorano.his"), std::string(40, '\0'));
}

// A name has 12 bytes in the record after its length byte. Přátelé.krt fits only once converted:
// 14 bytes in UTF-8, 11 in CP852.
TEST_F(MainProgramTest, MenuWithThreeHistoryEntries) {
  // Names are stored as CP852 and kept as they were opened.
  dir.Write("dorano.his", HistoryBytes({"adresy.krt", Cp852FromUtf8("Přátelé.krt"), "PRACE"}, 3));
  terminal.Press(key::kEnter).Press(key::kEsc).Press('a');
  Run();
  ASSERT_EQ(terminal.atKeys.size(), 3u);
  ExpectGoldenScreen(terminal.atKeys[1], "shell/golden", "main_menu_history.txt");
}

TEST_F(MainProgramTest, BannerStaysOnThePlainConsoleDuringTheFirstWait) {
  terminal.Press(key::kEnter).Press(key::kEsc).Press('a');
  Run();
  // front() of an empty container is undefined, so a run without a delay has to stop here.
  ASSERT_FALSE(terminal.atDelays.empty());
  const CellGrid& banner = terminal.atDelays.front();
  EXPECT_EQ(RowText(banner, 1), std::string(80, ' '));
  EXPECT_EQ(RowText(banner, 2, 1, 61), "      Program Dorano  verze 01.041  - vaše kontakty v pořádku");
  EXPECT_EQ(RowForegrounds(banner, 2), std::string(80, '7'));
  EXPECT_EQ(RowBackgrounds(banner, 2), std::string(80, '0'));
  // Two waits of 500 ms: after the banner and on the farewell screen.
  EXPECT_EQ(terminal.atDelays.size(), 2u);
  // The clock stands at exactly the sum of the two waits, so nothing else in the run may add a
  // delay.
  EXPECT_EQ(terminal.now(), 1000u);
}

TEST_F(MainProgramTest, InfoBoxIgnoresEveryKeyButEnter) {
  terminal.Press(key::kEsc).Press('x').Press(key::kF1).Press(key::kUp).Press(key::kEnter);
  terminal.Press(key::kEsc).Press('a');
  Run();
  ASSERT_EQ(terminal.atKeys.size(), 7u);
  // Screen i was taken after i keys. Comparing whole cells, colours included, catches even a
  // redraw that differs a little; Enter is key 4, so the menu first appears on screen 5.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(terminal.atKeys[i].cells, terminal.atKeys[0].cells) << "after key " << i;
  EXPECT_EQ(RowText(terminal.atKeys[5], 2, 5, 40), "╔═════════ Hlavní nabídka ═════════╗");
}

TEST_F(MainProgramTest, QuitQuestionAnsweredNoKeepsTheSelection) {
  // The keys have indexes 0 to 8. Esc at 3 opens the question and 'n' at 4 refuses it; Esc at 5
  // opens it again and Esc at 6 refuses it; Esc at 7 opens it for the last time and a capital 'A'
  // accepts.
  terminal.Press(key::kEnter).Press(key::kDown).Press(key::kDown).Press(key::kEsc).Press('n');
  terminal.Press(key::kEsc).Press(key::kEsc).Press(key::kEsc).Press('A');
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(terminal.atKeys.size(), 9u);
  const CellGrid& beforeQuestion = terminal.atKeys[3];
  // Two Downs select menu row 3, drawn on screen row 6.
  EXPECT_EQ(RowBackgrounds(beforeQuestion, 6, 6, 39), std::string(34, '6'));
  EXPECT_EQ(terminal.atKeys[5].cells, beforeQuestion.cells);  // after "n"
  EXPECT_EQ(terminal.atKeys[7].cells, beforeQuestion.cells);  // after Esc
  EXPECT_EQ(RowText(console.grid(), 3, 30, 41), "NASHLEDANOU!");
}

TEST_F(MainProgramTest, KonecRowAsksTooAndTheFarewellUsesTheStartUpColours) {
  // The high digit is the background and the low one the text colour, hence '2' and 'E' below. It
  // has to be set before Run, which finds it at start-up.
  console.currentAttr = 0x2E;  // yellow on green, the user's own terminal colours
  terminal.Press(key::kEnter);
  // Four Downs lead from row 1 to row 5, KONEC.
  for (int i = 0; i < 4; ++i) terminal.Press(key::kDown);
  // The first Enter opens the question and the second must not answer it: the screen taken when
  // 'a' is read still shows the question.
  terminal.Press(key::kEnter).Press(key::kEnter).Press('a');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(RowText(terminal.atKeys.back(), 14, 24, 56), " Opravdu chcete skončit (A/N)?   ");

  const CellGrid& farewell = console.grid();
  EXPECT_EQ(RowText(farewell, 3, 30, 41), "NASHLEDANOU!");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowForegrounds(farewell, row), std::string(80, 'E')) << row;
    EXPECT_EQ(RowBackgrounds(farewell, row), std::string(80, '2')) << row;
  }
  // The farewell stays for 500 ms before the program ends.
  EXPECT_EQ(terminal.atDelays.back().cells, farewell.cells);
  EXPECT_EQ(console.CursorY(), 4);
}

TEST_F(MainProgramTest, CommandLineFileSkipsTheInfoBoxAndIsResetAfterTheCardList) {
  // The card list asks whether to create the missing file; N declines.
  terminal.Press('n').Press(key::kEsc).Press('a');
  // The script has no Enter for an info box: 'n' is the first key read and goes to the card list's
  // question. The second argument has no effect.
  EXPECT_EQ(Run({"adresy.krt", "ignored"}), 0);
  ASSERT_EQ(terminal.atKeys.size(), 3u);
  EXPECT_EQ(RowText(terminal.atKeys[1], 2, 5, 40), "╔═════════ Hlavní nabídka ═════════╗");
  // No file box: the name was emptied when the card list returned.
  EXPECT_EQ(RowText(terminal.atKeys[1], 6, 57, 66), "░░░░░░░░░░");
  EXPECT_TRUE(app.file.name.empty());
}

TEST(CommandLineFileNameTest, CutToTwelveCharactersAndOtherwiseAsTyped) {
  // Both strings are UTF-8, but the result is compared in CP852, where a character is one byte.
  // The cut takes no care of the extension: 20 characters ending in .krt become the first 12,
  // without it.
  struct Case {
    const char* argument;
    const char* name;  // UTF-8
  } cases[] = {
      {"adresy", "adresy"},
      {"ADRESY.KRT", "ADRESY.KRT"},
      {"velmidlouhejmeno.krt", "velmidlouhej"},
      {"Přátelé-a-známí.krt", "Přátelé-a-zn"},  // twelve characters, not twelve bytes
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLineFileName(c.argument).view(), Cp852FromUtf8(c.name)) << c.argument;
  }
}

TEST_F(MainProgramTest, FailedHistorySaveEndsWithoutTheFarewell) {
  const std::string history = HistoryBytes({"a.krt"}, 1);
  dir.Write("dorano.his", history);
  // The save's write is the run's first: a full disk.
  fs.FailCall(test::FileCall::Write, 1, ENOSPC);
  terminal.Press(key::kEnter).Press(key::kEsc).Press('a');
  // The error leaves Run as an exception, so a normal return is the failure here.
  try {
    Run();
    ADD_FAILURE() << "the failed save did not end the program";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.errorNumber(), ENOSPC);
    EXPECT_EQ(error.path(), "dorano.his");
  }
  // The record from before the run survives the failed write whole.
  EXPECT_EQ(dir.Read("dorano.his"), history);
  EXPECT_EQ(test::DumpScreen(console.grid()).find("NASHLEDANOU!"), std::string::npos);
  // The quit question's menu redraw is the last screen.
  EXPECT_EQ(RowText(console.grid(), 12, 5, 40), "╚══════════════════════════════════╝");
}

TEST_F(MainProgramTest, ShortHistoryFileIsNeitherShownNorRewritten) {
  // One byte short of a record: the name is all there, but the count byte at offset 39 is cut off.
  const std::string shortFile = HistoryBytes({"a.krt"}, 1).substr(0, 39);
  dir.Write("dorano.his", shortFile);
  terminal.Press(key::kEnter).Press('1').Press(key::kUp).Press(key::kEsc).Press('a');
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.Read("dorano.his"), shortFile);
  // Enter, '1', Up and Esc have indexes 0 to 3, so this is the menu after Up. Had '1' opened an
  // entry, the later keys would have gone elsewhere.
  const CellGrid& menu = terminal.atKeys[3];
  EXPECT_EQ(RowText(menu, 11, 5, 40), "╚══════════════════════════════════╝");
  // Up from row 1 went to KONEC: there are no history rows.
  EXPECT_EQ(RowBackgrounds(menu, 8, 6, 39), std::string(34, '6'));
}

}  // namespace
}  // namespace dorano
