#include "toolkit/file_listing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/faulty_file_system.h"
#include "support/recording_terminal.h"
#include "support/screen_dump.h"
#include "support/temp_dir.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

// Empty files named 0001.krt, 0002.krt, ...
void MakeNumberedFiles(const test::TempDir& dir, int count) {
  // Four padded digits make byte order equal to number order, so 0072.krt is the 72nd name; count
  // must not exceed 9999, or the pad length underflows.
  for (int i = 1; i <= count; ++i) {
    std::string name = std::to_string(i);
    dir.Write(std::string(4 - name.size(), '0') + name + ".krt", "");
  }
}

// The listing inside the card file dialogs' frame: window (2, 2)-(79, 23),
// base colours white on blue.
class FileListingTest : public testing::Test {
 protected:
  FileListingTest() {
    console.SetTextColour(Colour::White);
    console.SetBackColour(Colour::Blue);
    // The tests compare currentAttr with savedAttr to see that the listing put the colours back,
    // so the saved value must be these colours.
    SaveColour(console);
    console.SetWindow(2, 2, 79, 23);
    console.ClearWindow();
  }

  test::TempDir dir;
  PosixFileSystem realFs;
  test::FaultyFileSystem fs{realFs};
  test::RecordingTerminal terminal;
  Console console{terminal};
};

TEST_F(FileListingTest, MatchesTheExtensionIgnoringCaseInByteOrder) {
  for (const char* name : {"zeta.krt", "B.KRT", "adresy.Krt", ".skrytý.krt", "žluť.krt", "poznámky.txt", "krt",
                           "adresy.krt.bak", "x.krtx", "xkrt", "kr.t"})
    dir.Write(name, "");
  // A directory with a matching name is listed like a file.
  std::filesystem::create_directory(dir.path() + "/složka.krt");
  // Glyphs of the bytes the console takes as controls (bell, backspace, line
  // feed, carriage return): such a name would wreck the listing's layout.
  for (const char* name : {"•.krt", "◘.krt", "◙.krt", "♪a.krt"}) dir.Write(name, "");

  std::vector<std::string> shown;
  for (const std::string& name : MatchingFileNames(fs, "krt")) shown.push_back(Utf8FromCp852(name));
  // Byte order puts the dot first, then capitals, then small letters, and the accented first
  // letter last because its CP852 byte lies above ASCII.
  const std::vector<std::string> expected = {".skrytý.krt", "B.KRT",    "adresy.Krt",
                                             "složka.krt",  "zeta.krt", "žluť.krt"};
  EXPECT_EQ(shown, expected);
}

TEST_F(FileListingTest, NothingToShow) {
  struct Case {
    const char* what;
    int listError;
  } cases[] = {{"no card files", 0}, {"a directory that cannot be searched", EACCES}};
  dir.Write("jiny.txt", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A directory that fails to list shows the same text as one without matches, and no error.
    if (c.listError) fs.FailCall(test::FileCall::ListDirectory, 1, c.listError);
    console.SetWindow(2, 2, 79, 23);
    console.ClearWindow();
    ListFiles(console, fs, "krt");
    EXPECT_EQ(RowText(console.grid(), 2, 2, 23), "    ( žádné soubory ) ");
    // Four blanks and the 17 characters of the text are yellow; the 22nd cell keeps the window's
    // white.
    EXPECT_EQ(RowForegrounds(console.grid(), 2, 2, 23), std::string(21, 'E') + "F");
    EXPECT_EQ(console.CursorX(), 1);
    EXPECT_EQ(console.CursorY(), 3);
    EXPECT_EQ(console.currentAttr, console.savedAttr);
  }
}

TEST_F(FileListingTest, FourColumnsOfTwelveRightAligned) {
  for (const char* name : {"zz.krt", "a.krt", "b.krt", "dlouhé_jméno_souboru.krt", "přesně12.krt"}) dir.Write(name, "");
  ListFiles(console, fs, "krt");
  // Window columns 1, 20, 40 and 60 are screen columns 2, 21, 41 and 61.
  EXPECT_EQ(RowText(console.grid(), 2, 2, 79), std::string("       a.krt") + "       " + "       b.krt" + "        " +
                                                   "dlouhé_jméno" + "        " + "přesně12.krt" + "       ");
  const std::string name(12, 'E');
  EXPECT_EQ(RowForegrounds(console.grid(), 2, 2, 79), name + std::string(7, 'F') + name + std::string(8, 'F') + name +
                                                          std::string(8, 'F') + name + std::string(7, 'F'));
  EXPECT_EQ(RowBackgrounds(console.grid(), 2, 2, 79), std::string(78, '1'));
  EXPECT_EQ(RowText(console.grid(), 3, 2, 79), "      zz.krt" + std::string(66, ' '));
  EXPECT_EQ(RowText(console.grid(), 4, 2, 79), std::string(78, ' '));
  // One empty row below the last name, then the cursor.
  EXPECT_EQ(console.CursorX(), 1);
  EXPECT_EQ(console.CursorY(), 4);
  EXPECT_EQ(console.currentAttr, console.savedAttr);
  // Written without a wait between the names, so that a page of 72 shows at
  // once.
  EXPECT_EQ(terminal.now(), 0u);
}

TEST_F(FileListingTest, PausesAndClearsAfterEvery72Names) {
  struct Case {
    int files;
    int pauses;
    std::string firstNameAtEnd;  // window columns 1-12
    bool aloneOnPage;
    // Two below the last name's row: 71 names take 18 rows, so 20; one name on a new page gives 3;
    // after 72 the cleared page has none, so 2.
    int cursorRow;
  } cases[] = {
      {71, 0, "    0001.krt", false, 20},
      {72, 1, "            ", true, 2},
      {73, 1, "    0073.krt", true, 3},
      {145, 2, "    0145.krt", true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.files) + " files");
    // Becomes the working directory for this case and hands it back to dir at the end of the
    // round.
    test::TempDir fresh;
    MakeNumberedFiles(fresh, c.files);
    test::RecordingTerminal keys;
    Console con{keys};
    con.SetTextColour(Colour::White);
    con.SetBackColour(Colour::Blue);
    SaveColour(con);
    con.SetWindow(2, 2, 79, 23);
    con.ClearWindow();
    // Far apart, so that a pause does not also take the next pause's key.
    for (int i = 0; i < c.pauses; ++i) keys.PressAt(static_cast<uint64_t>(i) * 5000, 'x');

    ListFiles(con, fs, "krt");

    // Fatal, since the page is taken from this vector below.
    ASSERT_EQ(keys.screensAtKeys.size(), static_cast<std::size_t>(c.pauses));
    EXPECT_TRUE(keys.scriptDone());
    if (c.pauses > 0) {
      // The first page as it stood during the pause: 18 full rows, the
      // prompt on window row 20.
      const CellGrid& page = keys.screensAtKeys[0];
      EXPECT_EQ(RowText(page, 2, 2, 13), "    0001.krt");
      EXPECT_EQ(RowText(page, 19, 61, 72), "    0072.krt");
      EXPECT_EQ(RowText(page, 20, 2, 79), std::string(78, ' '));
      EXPECT_EQ(RowText(page, 21, 2, 35), "   Pokračujte libovolnou klávesou ");
    }
    EXPECT_EQ(RowText(con.grid(), 2, 2, 13), c.firstNameAtEnd);
    if (c.aloneOnPage) {
      EXPECT_EQ(RowText(con.grid(), 2, 14, 79), std::string(66, ' '));
    }
    EXPECT_EQ(RowText(con.grid(), 21, 2, 79), std::string(78, ' ')) << "the prompt was cleared away";
    EXPECT_EQ(con.CursorX(), 1);
    EXPECT_EQ(con.CursorY(), c.cursorRow);
    EXPECT_EQ(con.currentAttr, con.savedAttr);
  }
}

}  // namespace
}  // namespace dorano
