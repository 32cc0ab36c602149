/*
 * Drives DeleteCardFileDialog with scripted keys over real files and checks what is on the screen
 * and what is left in the directory. The fixture starts with two card files, each with a caption
 * file of the same stem. The path under test runs from the listing and the name prompt to a yes/no
 * question, then to the removal of the card file and after it the caption file. A missing name, a
 * folder or a pipe leads to an error box before the question, a refused removal to one after it.
 * fs counts the removals and can make a chosen one fail.
 */
#include "shell/file_deletion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "shell/dialog_fixture.h"
#include "store/card_file.h"

namespace dorano {
namespace {

using namespace literals;
using test::DumpScreen;
using test::FileCall;
using test::FrameRow;
using test::Repeat;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;
using test::ScreenOf;

// The .ksp files are not listed; the names stand right-aligned in 12 cells, as in the chooser.
const std::string kListingRow = "  adresy.krt" + std::string(7, ' ') + "    jiny.krt";
const std::string kPrompt = "Smazat soubor (max 8 znaků): ";

class FileDeletionTest : public test::DialogFixture {
 protected:
  FileDeletionTest() {
    dir.Write("adresy.krt", "karty");
    dir.Write("adresy.ksp", "popisky");
    dir.Write("jiny.krt", "");
    dir.Write("jiny.ksp", "");
  }

  std::vector<std::string> Names() const { return dir.Names(); }
  // In the order dir.Names() gives, because the vectors are compared element by element.
  const std::vector<std::string> allFiles = {"adresy.krt", "adresy.ksp", "jiny.krt", "jiny.ksp"};
};

TEST_F(FileDeletionTest, EscAtThePromptDeletesNothing) {
  terminal.Type("adresy").Press(key::kEsc);
  DeleteCardFileDialog(app);
  EXPECT_EQ(Names(), allFiles);
  EXPECT_EQ(RowText(console.grid(), 1),
            "╔" + Repeat("═", 24) + " Smazání existujícího souboru " + Repeat("═", 24) + "╗");
  EXPECT_EQ(RowText(console.grid(), 2), FrameRow(kListingRow));
  // The prompt stands where the listing ended, one row below an empty one.
  EXPECT_EQ(RowText(console.grid(), 4), FrameRow(kPrompt + " adresy  .krt "));
  EXPECT_EQ(RowText(console.grid(), 10), FrameRow("")) << "no box was drawn";
}

TEST_F(FileDeletionTest, AnEmptyNameIsReadAgainInPlace) {
  // Enter on an empty field and Enter after the x was rubbed out both bring the field back; nic
  // names no file and so ends in the error box.
  terminal.Press(key::kEnter).Type("x").Press(key::kBackspace).Press(key::kEnter).Type("nic").Press(key::kEnter);
  terminal.Press('k');  // ends the error box
  DeleteCardFileDialog(app);
  // All three inputs were read at the field's second cell.
  for (std::size_t key : {0u, 1u, 3u}) {
    // Counted from 0, the first Enter is key 0, x is key 1 and the second Enter is key 3. Key 2,
    // the Backspace, is left out because the x is still in the field then. The prompt's 29
    // characters fill columns 2 to 30, so the field starts at 31 and its second cell is 32.
    EXPECT_EQ(terminal.screensAtKeys[key].cursorColumn, 32) << key;
    EXPECT_EQ(terminal.screensAtKeys[key].cursorRow, 4) << key;
  }
  EXPECT_EQ(RowText(console.grid(), 4), FrameRow(kPrompt + " nic     .krt "));
  EXPECT_EQ(RowForegrounds(console.grid(), 4, 2, 44), std::string(29, 'F') + std::string(14, 'E'));
  EXPECT_EQ(RowBackgrounds(console.grid(), 4, 2, 44), std::string(29, '1') + std::string(14, '2'));
}

TEST_F(FileDeletionTest, ANameThatDoesNotExistIsNotFound) {
  terminal.Type("nic").Press(key::kEnter).Press('k');
  DeleteCardFileDialog(app);
  EXPECT_EQ(RowText(console.grid(), 10, 10, 70), "╔" + Repeat("═", 25) + " CHYBA! " + Repeat("═", 26) + "╗");
  EXPECT_EQ(RowText(console.grid(), 11, 11, 69), std::string(59, ' '));
  EXPECT_EQ(RowText(console.grid(), 12, 11, 69), " Soubor nenalezen!" + std::string(41, ' '));
  EXPECT_EQ(RowText(console.grid(), 14, 11, 45), "   Pokračujte libovolnou klávesou .");
  EXPECT_EQ(RowForegrounds(console.grid(), 12, 10, 70), std::string(61, 'F'));
  EXPECT_EQ(RowBackgrounds(console.grid(), 12, 10, 70), std::string(61, '4'));
  // The question was never asked.
  EXPECT_EQ(RowText(console.grid(), 25, 1, 29), " Enter potvrzení   Esc storno");
  EXPECT_TRUE(terminal.scriptDone());
  EXPECT_EQ(fs.calls(FileCall::Remove), 0);
}

// A folder or a named pipe (FIFO) that bears a card file's name is said to
// be what it is, and neither it nor the caption file beside it goes.
TEST_F(FileDeletionTest, AFolderOrAPipeIsNoCardFile) {
  std::filesystem::create_directory(dir.path() + "/složka.krt");
  dir.Write("složka.ksp", "");
  // Nobody has the pipe open for writing, so a plain blocking open for reading would hang the test
  // here.
  ASSERT_EQ(mkfifo((dir.path() + "/roura.krt").c_str(), 0600), 0);
  dir.Write("roura.ksp", "");
  struct Case {
    const char* typed;
    std::string line;
  } cases[] = {
      {"složka", " Není to kartotéka, ale složka!"},
      {"roura", " Není to kartotéka, ale roura nebo zařízení!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    terminal.Type(c.typed).Press(key::kEnter).Press('k');
    DeleteCardFileDialog(app);
    EXPECT_EQ(RowText(console.grid(), 10, 10, 70), "╔" + Repeat("═", 25) + " CHYBA! " + Repeat("═", 26) + "╗");
    // The padding is counted in CP852, where a character is one byte and one cell. The line for
    // složka has 31 characters but 34 bytes in UTF-8, so the UTF-8 size would give 25 blanks
    // instead of 28.
    EXPECT_EQ(RowText(console.grid(), 12, 11, 69), c.line + std::string(59 - Cp852FromUtf8(c.line).size(), ' '));
    EXPECT_EQ(RowText(console.grid(), 14, 11, 45), "   Pokračujte libovolnou klávesou .");
    EXPECT_EQ(RowForegrounds(console.grid(), 12, 10, 70), std::string(61, 'F'));
    EXPECT_EQ(RowBackgrounds(console.grid(), 12, 10, 70), std::string(61, '4'));
    EXPECT_EQ(RowText(console.grid(), 25, 1, 29), " Enter potvrzení   Esc storno") << "no question";
    EXPECT_TRUE(terminal.scriptDone());
  }
  EXPECT_EQ(fs.calls(FileCall::Remove), 0);
  for (const char* name : {"složka.krt", "složka.ksp", "roura.krt", "roura.ksp"}) EXPECT_TRUE(dir.Exists(name)) << name;
}

TEST_F(FileDeletionTest, NoAtTheQuestionDeletesNothing) {
  for (KeyCode answer : {KeyCode{'n'}, KeyCode{'N'}, key::kEsc}) {
    SCOPED_TRACE(answer);
    // Neither x nor Enter is an answer, so the question has to stay up until the key after them;
    // Enter in particular does not count as yes.
    terminal.Type("adresy").Press(key::kEnter).Type("x").Press(key::kEnter).Press(answer);
    DeleteCardFileDialog(app);
    const CellGrid& question = terminal.screensAtKeys.back();
    const std::string blank15(15, ' ');
    const std::string blank16(16, ' ');
    // Row 1 is copied from the screen itself, so it matches here whatever it says;
    // EscAtThePromptDeletesNothing checks the title. The box is 47 cells wide behind 15 blanks
    // inside the frame, which puts it in columns 17 to 63 of rows 10 to 12.
    EXPECT_EQ(DumpScreen(question),
              ScreenOf({RowText(question, 1),
                        FrameRow(kListingRow),
                        FrameRow(""),
                        FrameRow(kPrompt + " adresy  .krt "),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(blank15 + "╔" + Repeat("═", 45) + "╗" + blank16),
                        FrameRow(blank15 + "║ Opravdu smazat soubor adresy.krt (A/N)?     ║" + blank16),
                        FrameRow(blank15 + "╚" + Repeat("═", 45) + "╝" + blank16),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        FrameRow(""),
                        "╚" + Repeat("═", 78) + "╝",
                        " Ano   Ne" + std::string(71, ' ')}));
    EXPECT_EQ(RowForegrounds(question, 11, 17, 63), std::string(47, 'E'));
    EXPECT_EQ(RowBackgrounds(question, 11, 17, 63), std::string(47, '4'));
    // The answering letters A and N carry colour 4, the rest of each word F.
    EXPECT_EQ(RowForegrounds(question, 25, 1, 9), "44FF4444F");
    EXPECT_EQ(Names(), allFiles);
  }
}

TEST_F(FileDeletionTest, YesDeletesTheCardFileAndItsCaptionFile) {
  dir.Write("ŠKOLA.KRT", "");
  dir.Write("ŠKOLA.KSP", "");
  dir.Write("sam.krt", "");
  // The škola case shows that a name typed in lower case finds both upper-case files, and jiny
  // that a caption file which cannot be removed does not turn the result into an error.
  struct Case {
    std::string typed;
    int captionRemoveError;  // injected into the second removal
    std::vector<std::string> gone;
  } cases[] = {
      {"adresy", 0, {"adresy.krt", "adresy.ksp"}},
      {"sam", 0, {"sam.krt"}},  // no caption file: still done
      {"škola", 0, {"ŠKOLA.KRT", "ŠKOLA.KSP"}},
      {"jiny", EIO, {"jiny.krt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Read anew for each case, as the cases before it have deleted files.
    std::vector<std::string> before = Names();
    // The card file is removed first, so the second removal is the caption file's.
    if (c.captionRemoveError) fs.FailCall(FileCall::Remove, 2, c.captionRemoveError);
    // The answer comes late, so the clock shows how long the message stays.
    const uint64_t answeredAt = terminal.now() + 10000;
    terminal.Type(c.typed).Press(key::kEnter).PressAt(answeredAt, 'a');
    DeleteCardFileDialog(app);

    std::erase_if(before, [&](const std::string& name) { return std::count(c.gone.begin(), c.gone.end(), name); });
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(RowText(console.grid(), 11, 17, 63), "║                 SMAZÁNO                     ║");
    EXPECT_EQ(RowForegrounds(console.grid(), 11, 35, 41), "EEEEEEE");
    EXPECT_EQ(RowBackgrounds(console.grid(), 11, 18, 62), std::string(45, '4'));
    // The message goes by the clock, 1500 after the answer, with no key queued to end it.
    EXPECT_EQ(terminal.now(), answeredAt + 1500);
  }
}

TEST_F(FileDeletionTest, AFileThatCannotBeDeletedStaysWithItsCaptionFile) {
  fs.FailCall(FileCall::Remove, 1, EACCES);
  // The refusal shows after the yes: A answers the question and k ends the error box.
  terminal.Type("adresy").Press(key::kEnter).Press('A').Press('k');
  DeleteCardFileDialog(app);
  EXPECT_EQ(Names(), allFiles);
  EXPECT_EQ(fs.calls(FileCall::Remove), 1) << "the caption file is left alone";
  EXPECT_EQ(RowText(console.grid(), 10, 10, 70), "╔" + Repeat("═", 25) + " CHYBA! " + Repeat("═", 26) + "╗");
  EXPECT_EQ(RowText(console.grid(), 11, 11, 69), std::string(59, ' '));
  EXPECT_EQ(RowText(console.grid(), 12, 11, 69), " Soubor nelze smazat!" + std::string(38, ' '));
  EXPECT_EQ(RowText(console.grid(), 13, 11, 69), " Nejspíš je chráněn proti zápisu." + std::string(26, ' '));
  // The second line of the message moves this one from row 14 to row 15.
  EXPECT_EQ(RowText(console.grid(), 15, 11, 45), "   Pokračujte libovolnou klávesou .");
  EXPECT_EQ(RowBackgrounds(console.grid(), 13, 10, 70), std::string(61, '4'));
  EXPECT_TRUE(terminal.scriptDone());
}

// Another copy of the program has the file open for changes: deleting it
// would let that copy's next save bring it back over whatever took its name.
TEST_F(FileDeletionTest, AFileAnotherCopyHoldsIsNotDeleted) {
  PosixFileSystem otherCopy;
  CardFile held;
  // The test plays both copies in one process, so the hold has to work between two opens of the
  // same process and not just between processes. held must stay open while the dialog runs.
  ASSERT_EQ(held.Open(otherCopy, "adresy.krt", OpenMode::ReadWrite), 0);
  terminal.Type("adresy").Press(key::kEnter).Press('a').Press('k');
  DeleteCardFileDialog(app);
  EXPECT_EQ(Names(), allFiles);
  EXPECT_EQ(RowText(console.grid(), 12, 11, 69), " Soubor nelze smazat!" + std::string(38, ' '));
  EXPECT_EQ(RowText(console.grid(), 13, 11, 69), " Má ho otevřený jiná kopie programu." + std::string(23, ' '));
  EXPECT_EQ(RowBackgrounds(console.grid(), 13, 10, 70), std::string(61, '4'));
  EXPECT_TRUE(terminal.scriptDone());

  // Once that copy has let it go, it is deleted.
  ASSERT_EQ(held.Close(), 0);
  // No k this time, because the success message ends by itself.
  terminal.Type("adresy").Press(key::kEnter).Press('a');
  DeleteCardFileDialog(app);
  EXPECT_EQ(Names(), (std::vector<std::string>{"jiny.krt", "jiny.ksp"}));
}

}  // namespace
}  // namespace dorano
