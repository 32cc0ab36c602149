// Opening a card file for the list: read-only use of a file that cannot be
// written, creation of a missing one, and the boxes of a file that cannot be
// opened or created.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "browser/browser_fixture.h"
#include "store/card_file.h"
#include "support/expected_text.h"

namespace dorano {
namespace {

using test::FileCall;
using test::NumberedCards;
using test::Repeat;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

class CardOpeningTest : public test::BrowserTest {
 protected:
  CardOpeningTest() { app.history.loaded = true; }
  // An empty history reads as an empty name, which lets the creation test compare created and
  // declined files in one line.
  std::string HistoryFront() const { return app.history.count > 0 ? Utf8FromCp852(app.history.names[0].view()) : ""; }
};

TEST_F(CardOpeningTest, AWritableFileOpensAtOnce) {
  WriteCards("adresy.krt", NumberedCards(3));
  // Keys are queued first, since Browse returns after the list has read its Esc.
  terminal.Press(key::kEsc);
  Browse("adresy.krt");
  // No question: the first key read is the list's.
  EXPECT_EQ(RowText(ScreenAtRead(1), 2, 5, 15), "Karta 0001 ");
  EXPECT_FALSE(app.file.readOnly);
  EXPECT_EQ(HistoryFront(), "adresy.krt");
  // Leaving closes the file and hands back a clean screen state.
  EXPECT_FALSE(app.file.cards.isOpen());
  EXPECT_EQ(console.windowLeft(), 1);
  EXPECT_EQ(console.windowBottom(), 25);
  EXPECT_EQ(console.currentAttr, console.savedAttr);
}

TEST_F(CardOpeningTest, TheCaptionFileOfTheCardFileIsLoaded) {
  WriteCards("ADRESY.KRT", NumberedCards(1));
  // Three slots of 15 bytes, each a length byte followed by the text, so the third caption's slot
  // starts at 30.
  std::string record(45, '\0');
  for (std::size_t k = 0; k < 3; ++k) {
    // Converted before measuring, because the length counts CP852 bytes: Poznámka has 8 there and
    // 9 in UTF-8.
    const std::string caption = Cp852FromUtf8(k == 0 ? "Firma" : k == 1 ? "Narozeniny" : "Poznámka");
    record[k * 15] = static_cast<char>(caption.size());
    record.replace(k * 15 + 1, caption.size(), caption);
  }
  dir.Write("ADRESY.ksp", record);
  // An old caption that loading has to replace.
  app.captions[0].Assign("stará");
  terminal.Press(key::kEsc);
  Browse("ADRESY.KRT");
  EXPECT_EQ(Utf8FromCp852(app.captions[0].view()), "Firma");
  EXPECT_EQ(Utf8FromCp852(app.captions[2].view()), "Poznámka");
}

TEST_F(CardOpeningTest, AFileThatCannotBeWrittenIsOfferedForReading) {
  struct Case {
    const char* what;
    std::function<void(test::FaultyFileSystem&)> arrange;
  } cases[] = {
      {"no write permission", [](test::FaultyFileSystem& faulty) { faulty.FailCall(FileCall::Open, 1, EACCES); }},
      // The first open for changes is the file's, the second the temporary
      // file that every commit would need.
      {"the directory refuses a temporary file",
       [](test::FaultyFileSystem& faulty) { faulty.FailCall(FileCall::Open, 2, EACCES); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture. Without the reset and the cleared screens, ScreenAtRead(1)
    // would still show the first case's question.
    test::ResetState(app);
    app.history.loaded = true;
    terminal.screensAtKeys.clear();
    WriteCards("cizí.krt", NumberedCards(2));
    c.arrange(fs);
    // Key read 1 is the question, which a answers; read 2 is the list, which Esc leaves.
    terminal.Press('a').Press(key::kEsc);
    Browse("cizí.krt");
    fs.ClearFailures();
    EXPECT_EQ(RowText(ScreenAtRead(1), 11, 12, 62), " Soubor cizí.krt je zřejmě přístupný jen pro čtení.");
    EXPECT_TRUE(app.file.readOnly);
    EXPECT_EQ(RowText(ScreenAtRead(2), 2, 5, 15), "Karta 0001 ");
    EXPECT_EQ(HistoryFront(), "cizí.krt");
    EXPECT_EQ(ReadCards("cizí.krt").size(), 2u);
  }
}

TEST_F(CardOpeningTest, AFileAnotherCopyHoldsIsOfferedForReading) {
  WriteCards("sdílený.krt", NumberedCards(2));
  CardFile otherCopy;
  // Stays open until the test ends. Both openings belong to one process, so the refusal has to
  // work between openings and not just between processes.
  ASSERT_EQ(otherCopy.Open(posix, "sdílený.krt", OpenMode::ReadWrite), 0);
  terminal.Press('A').Press(key::kEsc);
  Browse("sdílený.krt");
  EXPECT_EQ(RowText(ScreenAtRead(1), 12, 12, 55), "    Chcete jej otevřít jen pro čtení (A/N)? ");
  EXPECT_TRUE(app.file.readOnly);
}

TEST_F(CardOpeningTest, DecliningReadOnlyUseLeavesNothingOpenAndNoHistory) {
  for (const KeyCode answer : {KeyCode{'n'}, key::kEsc}) {
    SCOPED_TRACE(answer);
    WriteCards("cizí.krt", NumberedCards(2));
    fs.FailCall(FileCall::Open, 1, EACCES);
    terminal.Press(answer);
    Browse("cizí.krt");
    // Just one key was queued, so the question was asked and no list opened to read another.
    EXPECT_TRUE(terminal.scriptDone());
    EXPECT_FALSE(app.file.cards.isOpen());
    EXPECT_EQ(app.history.count, 0);
  }
}

TEST_F(CardOpeningTest, AMissingFileIsCreatedOnlyWhenTheUserSaysSo) {
  struct Case {
    KeyCode answer;
    bool created;
  } cases[] = {{'a', true}, {'A', true}, {'n', false}, {key::kEsc, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Cases that create the file leave it behind, and the next one would then find it and get no
    // question.
    std::filesystem::remove("nový.krt");
    app.history.count = 0;
    terminal.screensAtKeys.clear();
    terminal.Press(c.answer);
    // Only a created file leads to the list, which then needs its own Esc.
    if (c.created) terminal.Press(key::kEsc);
    Browse("nový.krt");
    EXPECT_TRUE(terminal.scriptDone());
    EXPECT_EQ(dir.Exists("nový.krt"), c.created);
    EXPECT_EQ(HistoryFront(), c.created ? "nový.krt" : "");
    if (!c.created) continue;
    // A new card file is zero bytes long: no header is written.
    EXPECT_EQ(dir.Read("nový.krt"), "");
    EXPECT_FALSE(app.file.readOnly);
    // The new file's list is empty.
    EXPECT_EQ(RowText(ScreenAtRead(2), 2, 2, 47), std::string(46, ' '));
    EXPECT_EQ(RowText(ScreenAtRead(2), 6, 57, 79), "  Soubor: nový.krt     ");
  }
}

// The red box of a failed opening, as it stands when its pause ends.
void ExpectOpeningFailureBox(const CellGrid& grid, const std::string& message) {
  EXPECT_EQ(RowText(grid, 10, 25, 55), "╔" + Repeat("═", 29) + "╗");
  // Padding counts CP852 bytes, one per screen cell; in UTF-8 the á would count twice. The write
  // error is 23 cells, so 6 spaces fill the 29.
  EXPECT_EQ(RowText(grid, 11, 25, 55), "║" + message + std::string(29 - Cp852FromUtf8(message).size(), ' ') + "║");
  EXPECT_EQ(RowText(grid, 12, 25, 55), "╚" + Repeat("═", 29) + "╝");
  EXPECT_EQ(RowForegrounds(grid, 11, 25, 55), std::string(31, 'E'));
  EXPECT_EQ(RowBackgrounds(grid, 11, 25, 55), std::string(31, '4'));
}

TEST_F(CardOpeningTest, AFailedCreationShowsTheWriteErrorAndTouchesNothing) {
  // Opening for writing and for reading fail because the file is missing;
  // the third opening is the creation.
  fs.FailCall(FileCall::Open, 3, ENOSPC);
  terminal.Press('a');
  Browse("nový.krt");
  ExpectOpeningFailureBox(console.grid(), "  Chyba zápisu na disk!");
  // The box's pause passes on the scripted terminal's clock, so the whole reading is the pause.
  EXPECT_EQ(terminal.now(), 2000u);
  EXPECT_FALSE(dir.Exists("nový.krt"));
  EXPECT_FALSE(app.file.cards.isOpen());
  EXPECT_EQ(app.history.count, 0);
}

TEST_F(CardOpeningTest, ACreationThatFailsAfterTheFileWasMadeTakesTheFileAway) {
  // The two openings before the creation fail on the missing file and never reach a lock, so the
  // first Lock call comes after the file was made. Left there, it would be an empty card file that
  // the user never got to open.
  fs.FailCall(FileCall::Lock, 1, ENOLCK);
  terminal.Press('a');
  Browse("nový.krt");
  ExpectOpeningFailureBox(console.grid(), "  Chyba zápisu na disk!");
  EXPECT_FALSE(dir.Exists("nový.krt"));
  EXPECT_EQ(app.history.count, 0);
}

TEST_F(CardOpeningTest, AnExistingFileThatCannotBeOpenedIsNeverOfferedForCreation) {
  struct Case {
    const char* what;
    const char* typed;
    // The fourth argument true keeps openings failing beyond the first; failing once would let the
    // read-only opening through, as in the test of files that cannot be written.
    std::function<void(test::FaultyFileSystem&)> arrange;
  } cases[] = {
      {"no read permission", "adresy.krt",
       [](test::FaultyFileSystem& faulty) { faulty.FailCall(FileCall::Open, 1, EACCES, true); }},
      {"an I/O error", "adresy.krt",
       [](test::FaultyFileSystem& faulty) { faulty.FailCall(FileCall::Open, 1, EIO, true); }},
      {"found under another letter case", "ADRESY.krt",
       [](test::FaultyFileSystem& faulty) { faulty.FailCall(FileCall::Open, 1, EACCES, true); }},
      {"a directory of that name", "složka.krt",
       [](test::FaultyFileSystem&) { std::filesystem::create_directory("složka.krt"); }},
      {"a link to nothing", "odkaz.krt",
       [](test::FaultyFileSystem&) { ASSERT_EQ(symlink("nikam.krt", "odkaz.krt"), 0); }},
  };
  // The link is the case easily taken for a missing file: opening it reports that nothing is
  // there, yet the name is taken, and creating through it would make nikam.krt instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCards("adresy.krt", NumberedCards(3));
    const std::string before = dir.Read("adresy.krt");
    c.arrange(fs);
    // No key: a question would find the script empty.
    const uint64_t start = terminal.now();
    Browse(c.typed);
    fs.ClearFailures();
    ExpectOpeningFailureBox(console.grid(), "  Soubor nelze otevřít!");
    // Measured from the case's start, because the clock runs on from case to case.
    EXPECT_EQ(terminal.now() - start, 2000u);
    EXPECT_EQ(dir.Read("adresy.krt"), before);
    EXPECT_FALSE(app.file.cards.isOpen());
    EXPECT_EQ(app.history.count, 0);
  }
}

}  // namespace
}  // namespace dorano
