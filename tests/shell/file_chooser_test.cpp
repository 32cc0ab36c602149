/*
 * Runs the dialog that asks for a card file's name against real files and a scripted keyboard.
 * Each test creates its files, queues its keys and then calls AskCardFileName, which reads the
 * queue, so the script has to be complete before the call. Afterwards the tests compare the final
 * screen, its colours and app.file.name, while terminal.screensAtKeys gives the screen as it stood
 * when a certain key was awaited. ChooserScreen builds the expected 25 rows from a listing and the
 * field's contents.
 */
#include "shell/file_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_names.h"
#include "shell/dialog_fixture.h"
#include "store/card_file.h"

namespace dorano {
namespace {

using namespace literals;
using test::DumpScreen;
using test::FrameRow;
using test::Repeat;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;
using test::ScreenOf;

const std::string kTopRow =
    "╔" + Repeat("═", 14) + " Otevření, vytvoření souboru / existující soubory " + Repeat("═", 14) + "╗";
const std::string kBottomRow = "╚" + Repeat("═", 78) + "╝";
const std::string kHintRow = " Enter potvrzení   Esc storno" + std::string(51, ' ');

// The chooser's screen: listing rows from the top of the frame, the prompt
// with the field's contents on row 23.
std::string ChooserScreen(const std::vector<std::string>& listing, const std::string& field) {
  // The title takes row 1, the listing rows 2 to 22, the prompt row 23, the bottom edge row 24 and
  // the hints row 25. A shorter listing is filled up with blank rows; anything beyond 21 rows is
  // dropped silently.
  std::vector<std::string> rows = {kTopRow};
  for (std::size_t row = 0; row < 21; ++row) rows.push_back(FrameRow(row < listing.size() ? listing[row] : ""));
  // With the frame in column 1 and 19 blanks after it, the 15-character prompt fills columns 21 to
  // 35. The field is the 14 cells in columns 36 to 49: a blank, eight cells for the name, .krt and
  // a blank.
  rows.push_back(FrameRow(std::string(19, ' ') + "Jméno souboru: " + field));
  rows.push_back(kBottomRow);
  rows.push_back(kHintRow);
  return ScreenOf(rows);
}

using FileChooserTest = test::DialogFixture;

TEST_F(FileChooserTest, EmptyDirectoryAndEsc) {
  dir.Write("poznámky.txt", "");
  terminal.Type("ab").Press(key::kEsc);
  EXPECT_FALSE(AskCardFileName(app));

  EXPECT_EQ(DumpScreen(console.grid()), ChooserScreen({"    ( žádné soubory )"}, " ab      .krt "));
  EXPECT_EQ(RowForegrounds(console.grid(), 2, 2, 23), std::string(21, 'E') + "F");
  EXPECT_EQ(RowBackgrounds(console.grid(), 2, 1, 80), std::string(80, '1'));
  // The prompt in the base colours, the field yellow on green.
  EXPECT_EQ(RowForegrounds(console.grid(), 23, 21, 50), std::string(15, 'F') + std::string(14, 'E') + "F");
  EXPECT_EQ(RowBackgrounds(console.grid(), 23, 21, 50), std::string(15, '1') + std::string(14, '2') + "1");
  EXPECT_EQ(RowForegrounds(console.grid(), 25, 1, 29), "444444FFFFFFFFFF444444FFFFFFF");
  EXPECT_EQ(RowBackgrounds(console.grid(), 25, 1, 80), std::string(80, '0'));
  EXPECT_TRUE(app.file.name.empty());
  EXPECT_EQ(console.currentAttr, console.savedAttr);
}

TEST_F(FileChooserTest, FiveFilesAndAName) {
  for (const char* name : {"B.KRT", "adresy.krt", "dlouhé_jméno_souboru.krt", ".skrytý.krt", "jiný.txt"})
    dir.Write(name, "");
  // A folder with the ending is listed like a file and comes fifth, on the second row, while
  // jiný.txt is left out. Names stand right-aligned in 12 cells, and the long one is cut to its
  // first 12 characters.
  std::filesystem::create_directory(dir.path() + "/složka.krt");
  terminal.Type("adresy").Press(key::kEnter);
  EXPECT_TRUE(AskCardFileName(app));

  EXPECT_EQ(DumpScreen(console.grid()),
            ChooserScreen({" .skrytý.krt" + std::string(7, ' ') + "       B.KRT" + std::string(8, ' ') +
                               "  adresy.krt" + std::string(8, ' ') + "dlouhé_jméno",
                           "  složka.krt"},
                          " adresy  .krt "));
  EXPECT_EQ(RowForegrounds(console.grid(), 23, 36, 49), std::string(14, 'E'));
  EXPECT_EQ(RowBackgrounds(console.grid(), 23, 36, 49), std::string(14, '2'));
  // The first letter was awaited on the field's second cell.
  EXPECT_EQ(terminal.screensAtKeys.front().cursorColumn, 37);
  EXPECT_EQ(terminal.screensAtKeys.front().cursorRow, 23);
  EXPECT_EQ(app.file.name.view(), "adresy.krt");
  EXPECT_EQ(console.currentAttr, console.savedAttr);
}

TEST_F(FileChooserTest, SeventyThreeFilesPauseAfterTheFirst72) {
  // The listing holds 18 rows of four names, 72 in rows 2 to 19. The 73rd waits behind the pause
  // and then stands alone in a cleared area.
  MakeNumberedCardFiles(73);
  // The key that ends the pause, and the name typed well after it.
  terminal.Press('x').After(5000).Type("0073").Press(key::kEnter);
  EXPECT_TRUE(AskCardFileName(app));

  const CellGrid& pause = terminal.screensAtKeys.front();
  EXPECT_EQ(RowText(pause, 2), FrameRow("    0001.krt       " + std::string("    0002.krt        ") +
                                        "    0003.krt        " + "    0004.krt"));
  EXPECT_EQ(RowText(pause, 19), FrameRow("    0069.krt       " + std::string("    0070.krt        ") +
                                         "    0071.krt        " + "    0072.krt"));
  EXPECT_EQ(RowText(pause, 20), FrameRow(""));
  EXPECT_EQ(RowText(pause, 21), FrameRow("   Pokračujte libovolnou klávesou ."));

  EXPECT_EQ(DumpScreen(console.grid()), ChooserScreen({"    0073.krt"}, " 0073    .krt "));
  EXPECT_EQ(app.file.name.view(), "0073.krt");
}

TEST_F(FileChooserTest, ExactlySeventyTwoFilesLeaveAnEmptyListingArea) {
  MakeNumberedCardFiles(72);
  // The pause comes even though no name is left to show, so a key has to end it before Esc reaches
  // the prompt.
  terminal.Press('x').After(5000).Press(key::kEsc);
  EXPECT_FALSE(AskCardFileName(app));
  EXPECT_EQ(RowText(terminal.screensAtKeys.front(), 19, 61, 72), "    0072.krt");
  EXPECT_EQ(DumpScreen(console.grid()), ChooserScreen({}, "         .krt "));
}

TEST_F(FileChooserTest, AnEmptyNameOrALeadingSpaceAsksAgain) {
  for (const char* first : {"", " ", " abc"}) {
    SCOPED_TRACE(std::string("first input \"") + first + "\"");
    terminal.Type(first).Press(key::kEnter).Type("x").Press(key::kEnter);
    EXPECT_TRUE(AskCardFileName(app));
    // Had the first Enter been accepted, x and the second Enter would still be queued.
    EXPECT_TRUE(terminal.scriptDone());
    // The field was drawn empty again before the second name.
    EXPECT_EQ(RowText(console.grid(), 23, 21, 49), "Jméno souboru:  x       .krt ");
    EXPECT_EQ(app.file.name.view(), "x.krt");
  }
}

TEST_F(FileChooserTest, TheNameFollowsTheFilesLetterCase) {
  // An exact match wins; failing that, a single file that differs only in case gives its own
  // spelling; otherwise the name stands as typed, with .krt added.
  struct Case {
    std::vector<std::string> files;
    std::string typed;
    std::string opened;
  } cases[] = {
      {{"ADRESY.KRT"}, "adresy", "ADRESY.KRT"},
      {{"ADRESY.KRT", "adresy.krt"}, "adresy", "adresy.krt"},
      // Two names that differ from it only in case: neither is guessed.
      {{"ADRESY.KRT", "Adresy.krt"}, "adresy", "adresy.krt"},
      {{}, "Nový", "Nový.krt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    test::TempDir fresh;
    for (const std::string& file : c.files) fresh.Write(file, "");
    terminal.Type(c.typed).Press(key::kEnter);
    EXPECT_TRUE(AskCardFileName(app));
    EXPECT_EQ(Utf8FromCp852(app.file.name.view()), c.opened);
  }
}

TEST_F(FileChooserTest, ANameWrittenDecomposedIsListedAndOpenedByItsOwnBytes) {
  // Here ř and í are each a plain letter followed by a combining accent, while the typed name has
  // one character for each.
  const std::string decomposed = "Jir\xcc\x8ci\xcc\x81.krt";
  dir.Write(decomposed, "");
  // Typed, and picked with the highlight.
  terminal.Type("Jiří").Press(key::kEnter).Press(key::kDown).Press(key::kEnter);
  // The script above serves both passes: the first reads Jiří and Enter, the second Down and
  // Enter.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_TRUE(AskCardFileName(app));
    EXPECT_EQ(RowText(console.grid(), 2, 2, 13), "    Jiří.krt");
    EXPECT_EQ(Utf8FromCp852(app.file.name.view()), "Jiří.krt");
    CardFile cards;
    // SystemFileName has to lead from the CP852 name back to the decomposed bytes on disk.
    ASSERT_EQ(cards.Open(fs, SystemFileName(app.file.name.view()), OpenMode::ReadWrite), 0);
    cards.Close();
    EXPECT_EQ(dir.Names(), std::vector<std::string>{decomposed}) << "no second file";
  }
}

}  // namespace
}  // namespace dorano
