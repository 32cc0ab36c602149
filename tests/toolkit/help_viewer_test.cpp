/*
 * Runs the help viewer on small generated files with scripted keys, then checks the pages shown,
 * the error boxes and the number of file calls. Generated lines carry their own number, which lets
 * PageRecordingTerminal tell from row 3 which page was on screen at each key. The FaultyFileSystem
 * wraps the real one, counts calls and makes a chosen one fail. Keys must be queued before the
 * viewer is called, because it returns only after reading them.
 */
#include "toolkit/help_viewer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/expected_text.h"
#include "support/faulty_file_system.h"
#include "support/screen_dump.h"
#include "support/scripted_terminal.h"
#include "support/temp_dir.h"
#include "text/cp852.h"
#include "toolkit/frames.h"
#include "toolkit/help_file.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using namespace literals;
using test::FileCall;
using test::Repeat;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

// Remembers which help line stood at the top of the page (screen row 3) each
// time a key was read, so a test sees every page the viewer showed.
class PageRecordingTerminal : public test::ScriptedTerminal {
 public:
  // A function or arrow key arrives as two bytes, zero and then a scan code. The top line is noted
  // before the first byte only, so such a key counts once and the note shows the page it was
  // pressed on.
  uint8_t ReadRawKey() override {
    if (!readingScanCode_) topsAtKeys.push_back(TopLine());
    const uint8_t byte = ScriptedTerminal::ReadRawKey();
    readingScanCode_ = !readingScanCode_ && byte == 0;
    return byte;
  }
  std::vector<int> topsAtKeys;

 private:
  // Reads what the terminal was given, not the console's own grid. The number ends at the first
  // non-digit, so "Řádek 17 nápovědy" gives 17; a row without the prefix, such as one of blanks,
  // gives -1.
  int TopLine() const {
    const std::string row = RowText(presented(), 3, 3, 78);
    const std::string prefix = "Řádek ";
    return row.starts_with(prefix) ? std::stoi(row.substr(prefix.size())) : -1;
  }
  bool readingScanCode_ = false;
};

// The length byte is independent of the text, so a test can build a record whose length is wrong.
// The text must fit in 75 bytes; a longer one would lengthen the record and shift those after it.
std::string Record(uint8_t lengthByte, std::string_view chars) {
  std::string record(kHelpRecordSize, '\0');
  record[0] = static_cast<char>(lengthByte);
  record.replace(1, chars.size(), chars);
  return record;
}

std::string LineText(int n) { return "Řádek " + std::to_string(n) + " nápovědy"; }

std::string HelpLines(int from, int to) {
  std::string records;
  for (int n = from; n < to; ++n) {
    const std::string text = Cp852FromUtf8(LineText(n));
    records += Record(static_cast<uint8_t>(text.size()), text);
  }
  return records;
}

// Text padded with blanks to the window's 76 columns.
std::string Padded(const std::string& text) { return text + std::string(76 - Cp852FromUtf8(text).size(), ' '); }

// Members are built in order, each file system and console after what it wraps, and the
// constructor draws the frame once all of them exist.
class HelpViewerTest : public testing::Test {
 protected:
  // The help window, as every caller leaves it before the viewer runs.
  HelpViewerTest() { DrawFrame(console, 2, 2, 79, 23, "NÁPOVĚDA"_cp); }

  // Rows 3.. show lines first, first + 1, ... count of them, then blanks up to row lastRow.
  void ExpectLinesShown(int first, int count, int lastRow) {
    for (int row = 3; row <= lastRow; ++row) {
      const int line = first + row - 3;
      EXPECT_EQ(RowText(console.grid(), row, 3, 78), Padded(row - 3 < count ? LineText(line) : "")) << "row " << row;
    }
  }

  // A red error box's message, white on red, from its inside's first cell.
  void ExpectBoxMessage(int column, int row, const std::string& message) {
    // Columns are counted in code page 852, where a character is one byte; the UTF-8 size would be
    // too wide for accented letters.
    const int width = static_cast<int>(Cp852FromUtf8(message).size());
    EXPECT_EQ(RowText(console.grid(), row, column, column + width - 1), message);
    EXPECT_EQ(RowForegrounds(console.grid(), row, column, column + width - 1), std::string(width, 'F'));
    EXPECT_EQ(RowBackgrounds(console.grid(), row, column, column + width - 1), std::string(width, '4'));
  }

  test::TempDir dir;
  PosixFileSystem posix;
  test::FaultyFileSystem fs{posix};
  PageRecordingTerminal terminal;
  Console console{terminal};
};

// The highest top line is 100 - 19 = 81, so PgDn from 68 stops there instead of at 85, and PgUp
// from 12 stops at 0. The list has one entry per key, each the top before that key acted.
TEST_F(HelpViewerTest, AHundredLinesPageBy17AndTheLastPageStaysFull) {
  dir.Write("dorano.hlp", HelpLines(0, 100));
  for (KeyCode k : {key::kPgDn, key::kPgDn, key::kDown, key::kUp,   key::kPgDn, key::kPgDn, key::kPgDn, key::kPgDn,
                    key::kDown, key::kPgUp, key::kUp,   key::kPgUp, key::kPgUp, key::kPgUp, key::kPgUp, key::kUp,
                    key::kPgDn, key::kPgDn, key::kPgDn, key::kPgDn, key::kPgDn, key::kEsc})
    terminal.Press(k);
  ShowHelpFile(console, fs, "dorano.hlp");
  EXPECT_EQ(terminal.topsAtKeys,
            (std::vector<int>{0, 17, 34, 35, 34, 51, 68, 81, 81, 81, 64, 63, 46, 29, 12, 0, 0, 17, 34, 51, 68, 81}));
  ExpectLinesShown(81, 19, 22);
  EXPECT_EQ(fs.calls(FileCall::Close), 1);
}

// One page is drawn before the first key and one after each key but Esc, so eight keys mean eight
// pages of 19 reads. With 19 lines the top can only be 0.
TEST_F(HelpViewerTest, NineteenLinesAreOnePageRedrawnAfterEveryKey) {
  dir.Write("dorano.hlp", HelpLines(0, 19));
  const KeyCode keys[] = {key::kDown, key::kPgDn, key::kUp, key::kPgUp, key::kEnter, key::kF1, 'x', key::kEsc};
  for (KeyCode k : keys) terminal.Press(k);
  ShowHelpFile(console, fs, "dorano.hlp");
  EXPECT_EQ(terminal.topsAtKeys, std::vector<int>(std::size(keys), 0));
  ExpectLinesShown(0, 19, 22);
  // The page is read anew after every key, an ignored one too.
  EXPECT_EQ(fs.calls(FileCall::Read), 19 * static_cast<int>(std::size(keys)));
  EXPECT_EQ(fs.calls(FileCall::Close), 1);
}

TEST_F(HelpViewerTest, AnIncompleteLastPieceIsNotALine) {
  // The last record is one byte short, which leaves 20 whole lines and a highest top line of 1.
  // PgDn therefore moves by one line and Down not at all.
  dir.Write("dorano.hlp", HelpLines(0, 21).substr(0, 20 * kHelpRecordSize + 75));
  terminal.Press(key::kPgDn).Press(key::kDown).Press(key::kEsc);
  ShowHelpFile(console, fs, "dorano.hlp");
  EXPECT_EQ(terminal.topsAtKeys, (std::vector<int>{0, 1, 1}));
  ExpectLinesShown(1, 19, 22);
}

TEST_F(HelpViewerTest, ALineShowsAtMost75CharactersAndNothingPastItsLength) {
  // The three parts add up to 19 records, a full page, so no damage is reported. A length of 200
  // is held to 75, and the stored "defgh" stays hidden behind a length of 3.
  dir.Write("dorano.hlp", Record(200, std::string(75, 'x')) + Record(3, "abcdefgh") + HelpLines(2, 19));
  terminal.Press(key::kEsc);
  ShowHelpFile(console, fs, "dorano.hlp");
  EXPECT_EQ(RowText(console.grid(), 3, 3, 78), std::string(75, 'x') + " ");
  EXPECT_EQ(RowText(console.grid(), 4, 3, 78), Padded("abc"));
  EXPECT_EQ(RowText(console.grid(), 5, 3, 78), Padded(LineText(2)));
}

TEST_F(HelpViewerTest, AMissingFileNamesTheFullPathTried) {
  const std::string directory(Cp852FromUtf8("/neexistující/složka/"));
  terminal.Press(key::kEsc);
  OpenHelp(console, fs, directory);
  // The box spans columns 2 to 79: 78 columns less two corners and the 8 of the padded title leave
  // 68 bars, 34 on each side.
  EXPECT_EQ(RowText(console.grid(), 9, 2, 79), "╔" + Repeat("═", 34) + " CHYBA! " + Repeat("═", 34) + "╗");
  ExpectBoxMessage(3, 10, " Soubor nápovědy /neexistující/složka/dorano.hlp není dostupný!");
  EXPECT_EQ(RowText(console.grid(), 12, 3, 36), "   Pokračujte libovolnou klávesou ");
  // No page was shown above the box.
  for (int row = 3; row <= 8; ++row) EXPECT_EQ(RowText(console.grid(), row, 3, 78), Padded("")) << row;
  // The open failed, so there is nothing to close.
  EXPECT_EQ(fs.calls(FileCall::Close), 0);
  EXPECT_TRUE(terminal.scriptDone());
}

// A single Esc is queued: it answers the box, and the viewer then returns without needing a second
// one.
TEST_F(HelpViewerTest, TheEscThatAcknowledgesABoxDoesNotReachTheCaller) {
  terminal.Press(key::kEsc);
  ShowHelpFile(console, fs, "chybí.hlp"_cp);
  ExpectBoxMessage(3, 10, " Soubor nápovědy chybí.hlp není dostupný!");
}

TEST_F(HelpViewerTest, ADamagedFileShowsTheLinesReadThenBox2) {
  struct Case {
    const char* what;
    int fileLines;
    FileCall failing;  // FileCall::Open: no fault injected
    int failingCall;
    std::vector<KeyCode> keysBefore;
    int firstShown, shownCount;
  } cases[] = {
      {"a file shorter than a page", 5, FileCall::Open, 0, {}, 0, 5},
      {"a failed read on the first page", 100, FileCall::Read, 5, {}, 0, 4},
      {"a failed read after PgDn", 100, FileCall::Read, 19 + 3, {key::kPgDn}, 17, 2},
      {"a size that cannot be learnt", 100, FileCall::Size, 1, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScriptedTerminal freshTerminal;
    Console fresh{freshTerminal};
    DrawFrame(fresh, 2, 2, 79, 23, "NÁPOVĚDA"_cp);
    // Leftovers in the window show whether the viewer cleared it.
    fresh.PutText(std::string(std::size_t{76} * 19, '#'));
    dir.Write("dorano.hlp", HelpLines(0, c.fileLines));
    fs.ClearFailures();
    // The file system is shared by the cases and its count runs on, so the check below compares
    // with this value. The file must be closed exactly once even after a fault.
    const int closesBefore = fs.calls(FileCall::Close);
    if (c.failing != FileCall::Open) fs.FailCall(c.failing, c.failingCall, EIO);
    for (KeyCode k : c.keysBefore) freshTerminal.Press(k);
    freshTerminal.Press(key::kEsc);
    ShowHelpFile(fresh, fs, "dorano.hlp");
    // Stops at row 8, because the error box begins on row 9.
    for (int row = 3; row <= 8; ++row) {
      const int shown = row - 3;
      EXPECT_EQ(RowText(fresh.grid(), row, 3, 78), Padded(shown < c.shownCount ? LineText(c.firstShown + shown) : ""))
          << "row " << row;
    }
    EXPECT_EQ(RowText(fresh.grid(), 10, 3, 40), "Soubor nápovědy dorano.hlp je poškozen");
    EXPECT_EQ(RowBackgrounds(fresh.grid(), 10, 3, 40), std::string(38, '4'));
    EXPECT_EQ(fs.calls(FileCall::Close), closesBefore + 1);
    EXPECT_TRUE(freshTerminal.scriptDone());
  }
}

TEST_F(HelpViewerTest, AFailedCloseShowsBox3) {
  dir.Write("dorano.hlp", HelpLines(0, 19));
  fs.FailCall(FileCall::Close, 1, EIO);
  // The first Esc leaves the viewer, which then closes the file; the second answers the box about
  // the failed close.
  terminal.Press(key::kEsc).Press(key::kEsc);
  ShowHelpFile(console, fs, "dorano.hlp");
  // This box is 55 columns wide, which leaves 45 bars beside the title, and the odd one goes to
  // the right.
  EXPECT_EQ(RowText(console.grid(), 10, 13, 67), "╔" + Repeat("═", 22) + " CHYBA! " + Repeat("═", 23) + "╗");
  ExpectBoxMessage(14, 11, "Soubor nápovědy dorano.hlp nelze zavřít!");
  ExpectLinesShown(0, 7, 9);  // the page above the box stays
  EXPECT_TRUE(terminal.scriptDone());
}

TEST_F(HelpViewerTest, OpenHelpDrawsTheHintBarAndFrameInTheCurrentColours) {
  dir.Write("dorano.hlp", HelpLines(0, 40));
  // The colours are set before the call because the frame takes them over. The hint bar uses its
  // own red and white.
  console.SetTextColour(Colour::White);
  console.SetBackColour(Colour::Brown);  // the menu's highlight, which shows brown
  terminal.Press(key::kPgDn).Press(key::kEsc);
  OpenHelp(console, fs, dir.path() + "/");
  EXPECT_EQ(RowText(console.grid(), 25), Padded(" ↑/↓ PageUp/PageDn pohyb  Esc konec") + "    ");
  // Key names are red, while the slashes between them and the descriptions are white; blanks
  // before a key name belong to the red part.
  EXPECT_EQ(RowForegrounds(console.grid(), 25, 1, 35), "44F4F444444F444444FFFFFF44444FFFFFF");
  EXPECT_EQ(RowText(console.grid(), 2, 35, 46), "═ NÁPOVĚDA ═");
  EXPECT_EQ(RowText(console.grid(), 23, 2, 2), "╚");
  EXPECT_EQ(RowText(console.grid(), 23, 79, 79), "╝");
  EXPECT_EQ(RowBackgrounds(console.grid(), 2, 2, 79), std::string(78, '6'));
  EXPECT_EQ(RowForegrounds(console.grid(), 2, 2, 79), std::string(78, 'F'));
  // With 40 lines the top could go to 21, so PgDn moves the full 17.
  ExpectLinesShown(17, 19, 22);
  EXPECT_EQ(terminal.topsAtKeys, (std::vector<int>{0, 17}));
}

}  // namespace
}  // namespace dorano
