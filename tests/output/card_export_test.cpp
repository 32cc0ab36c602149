/*
 * Runs the export of one card to a text file against a scripted terminal and a file system whose
 * calls can be made to fail. A test opens a card file, queues the keys and plants any failure
 * before the export starts, because the export reads its keys while it runs. Afterwards it checks
 * the bytes and names in the test's folder, and the screens the terminal kept at each key read.
 * The export leaves its last screen standing, and drawing the list again is left to the caller.
 */
#include "output/card_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "browser/list_commands.h"
#include "output/output_fixture.h"

namespace dorano {
namespace {

using test::DumpScreen;
using test::FileCall;
using test::MakeCard;
using test::Padded;
using test::Repeat;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

// UTF-8 lines as the CP852 bytes of a file, each ended by 13, 10.
std::string FileOfLines(const std::vector<std::string>& lines) {
  // Only the text goes through the conversion, which gives one byte for each letter; the line ends
  // are added as they are. An empty string in the list therefore stands for a bare line end.
  std::string bytes;
  for (const std::string& line : lines) bytes += Cp852FromUtf8(line) + "\r\n";
  return bytes;
}

const std::string kCreditLine = "  --- Program Dorano (výpis karty)       kontakty vždy po ruce   ---";

// Adds a card file of a chosen length with one chosen card in it, and the folder listing expected
// after an export.
class CardExportTest : public test::OutputTest {
 protected:
  // Cards Karta 01, Karta 02, ... with the given card at position `at`.
  void OpenWith(const Card& card, int at, int count) {
    // Positions count from 1. The number is padded to two digits, 1 giving "01" and 10 staying
    // "10", so the names keep their order when compared as text. With `at` outside 1 to count the
    // given card would not be placed.
    std::vector<Card> cards;
    for (int i = 1; i <= count; ++i) {
      const std::string digits = std::to_string(i);
      const std::string number = (i < 10 ? "0" : "") + digits;
      cards.push_back(i == at ? card : MakeCard("Karta " + number, ""));
    }
    OpenCards(cards);
  }

  std::vector<std::string> NamesWith(const std::string& name) const {
    std::vector<std::string> names = {"adresy.krt", name};
    // Sorted rather than written in a fixed order, because the export may come first: "Jan.txt"
    // sorts before "adresy.krt", as capitals have lower codes, while "jan.txt" sorts after it.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(CardExportTest, WritesTheHeaderAndTheFilledFields) {
  Card noSurname;
  noSurname.firstName.Assign("Jan");
  struct Case {
    const char* what;
    Card card;
    int at, count;
    CalendarDate date;
    std::vector<std::string> fieldLines;
  };
  // Captions are set right in 14 columns before the colon: "Příjmení" has 8 letters and gets 6
  // blanks, while "ABCDEFGHIJKLMN" fills all 14 and gets none. Empty fields leave no line, except
  // the surname.
  const std::vector<Case> cases = {
      {"only a surname", MakeCard("Novák", ""), 10, 12, {2003, 3, 5, 3}, {"      Příjmení: Novák"}},
      {"an empty surname keeps its line",
       noSurname,
       1,
       1,
       {2024, 11, 9, 6},
       {"      Příjmení: ", "         Jméno: Jan"}},
      {"every field",
       test::FullCard(),
       2,
       3,
       {2003, 3, 5, 3},
       {"      Příjmení: Nováková", "         Jméno: Jiřina", "         Ulice: Údolní 12", "         Město: Čáslav",
        "           PSČ: 28601", "     Telefon 1: 327 311 222", "     Telefon 2: 603 123 456",
        "        E-mail: jirina@example.cz", "           WWW: www.example.cz", "ABCDEFGHIJKLMN: teta",
        "     Vlastní 2: narozeniny 4. 5.", "     Vlastní 3: Kaprová 3, Praha"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenWith(c.card, c.at, c.count);
    // Set in every case, but it shows only in the last, where the card fills the first custom
    // field.
    app.captions[0].Assign("ABCDEFGHIJKLMN");
    calendar.date = c.date;
    terminal.Type("jan").Press(key::kEnter);

    // As the card list runs it, which draws its screen again afterwards.
    app.file.window.current = c.at;
    RunListCommand(app, key::kCtrlP, c.count);

    // The seven lines before the fields. Day and month have no leading zeros, so the first case
    // expects "5. 3. 2003" and, for card 10 of 12, "10 / 12".
    std::vector<std::string> lines = {"",
                                      kCreditLine,
                                      "",
                                      " Název souboru: adresy.krt",
                                      "   Karta číslo: " + std::to_string(c.at) + " / " + std::to_string(c.count),
                                      "       Uloženo: " + std::to_string(c.date.day) + ". " +
                                          std::to_string(c.date.month) + ". " + std::to_string(c.date.year),
                                      ""};
    lines.insert(lines.end(), c.fieldLines.begin(), c.fieldLines.end());
    EXPECT_EQ(dir.Read("jan.txt"), FileOfLines(lines));
    EXPECT_TRUE(terminal.scriptDone());
    EXPECT_TRUE(test::ShowsListFrame(screen())) << DumpScreen(screen());
    // The next case needs a fresh start: a jan.txt left behind would bring up the question about
    // replacing it, for which no key is queued.
    app.file.cards.Close();
    std::filesystem::remove(dir.path() + "/jan.txt");
  }
}

// `cat` of an export must not drive the reader's terminal: every byte below 32
// from a card or caption text becomes "?", while the export's own line ends
// stay.
TEST_F(CardExportTest, ControlBytesFromTheCardAndTheCaptionsBecomeQuestionMarks) {
  Card card;
  card.surname.Assign("Nov\x1b[2J" + Cp852FromUtf8("ák"));
  // The line break inside the street must give two question marks, one for each byte, and not a
  // new line in the export.
  card.street.Assign(Cp852FromUtf8("Dlouhá") + "\r\n12");
  card.custom1.Assign(std::string_view("a\0b\x07\x1f c", 7));
  OpenWith(card, 1, 1);
  app.captions[0].Assign("Fir\x1b]0;xma");
  terminal.Type("jan").Press(key::kEnter);

  ExportCard(app, 1);

  const std::string text = dir.Read("jan.txt");
  EXPECT_NE(text.find(Cp852FromUtf8("      Příjmení: Nov?[2Ják\r\n")), std::string::npos) << text;
  EXPECT_NE(text.find(Cp852FromUtf8("         Ulice: Dlouhá??12\r\n")), std::string::npos) << text;
  EXPECT_NE(text.find("  Fir?]0;xma: a?b?? c\r\n"), std::string::npos) << text;
  std::string controls;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, letters above 127 would be negative and count as below 32 without this
    // cast.
    const auto byte = static_cast<uint8_t>(text[i]);
    // A 13 or a 10 passes only as half of a pair, so a lone one is collected too. The codes are
    // gathered as numbers, so that a failure prints which bytes got through.
    const bool lineEnd =
        (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') || (byte == '\n' && i > 0 && text[i - 1] == '\r');
    if (byte < 32 && !lineEnd) controls += std::to_string(byte) + " ";
  }
  EXPECT_EQ(controls, "");
}

TEST_F(CardExportTest, TheNameIsTakenAsTypedWithTxtAdded) {
  OpenWith(MakeCard("Novák", ""), 1, 1);
  struct Case {
    const char* typed;
    // ".txt" is added without a look at the dots already there, hence "jan..txt". The field takes
    // eight characters, so the ninth of "abcdefghi" is lost. The name on disk is UTF-8, although
    // the text inside the file is CP852.
    const char* file;
  } cases[] = {
      {"jan", "jan.txt"}, {"Jan", "Jan.txt"}, {"jan.", "jan..txt"}, {"abcdefghi", "abcdefgh.txt"}, {"žluť", "žluť.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    terminal.Type(c.typed).Press(key::kEnter);
    ExportCard(app, 1);
    EXPECT_EQ(dir.Names(), NamesWith(c.file));
    std::filesystem::remove(dir.path() + "/" + c.file);
  }
}

TEST_F(CardExportTest, ThePromptBelowTheListOfTextFiles) {
  OpenWith(MakeCard("Novák", ""), 1, 1);
  dir.Write("a.txt", "");
  dir.Write("b.TXT", "");
  terminal.Type("j").Press(key::kEsc);
  ExportCard(app, 1);

  // The screen as it was when the first key was read, so the "j" is not in the field yet.
  const CellGrid& prompt = terminal.screensAtKeys[0];
  EXPECT_EQ(RowText(prompt, 1),
            "╔" + Repeat("═", 14) + " Výstup do textového souboru / existující soubory " + Repeat("═", 14) + "╗");
  // Each name takes a cell of 19 columns with 7 blanks in front: a.txt starts in column 9 and
  // b.TXT in column 28. The extension is matched in either case.
  EXPECT_EQ(RowText(prompt, 2, 2, 32),
            "       a.txt       "
            "       b.TXT");
  EXPECT_EQ(RowText(prompt, 23, 1, 49), "║" + std::string(19, ' ') + "Jméno souboru:          .txt ");
  // The label and its blank take 15 columns, 21 to 35. The field takes 14: a blank, eight places
  // for the name from column 37, where the cursor stands, then ".txt" and a blank.
  EXPECT_EQ(RowForegrounds(prompt, 23, 21, 49), std::string(15, 'F') + std::string(14, 'E'));
  EXPECT_EQ(RowBackgrounds(prompt, 23, 21, 49), std::string(15, '1') + std::string(14, '2'));
  EXPECT_EQ(prompt.cursorColumn, 37);
  EXPECT_EQ(prompt.cursorRow, 23);
  EXPECT_EQ(RowText(prompt, 24), "╚" + Repeat("═", 78) + "╝");
  EXPECT_EQ(RowText(prompt, 25, 1, 30), Padded(" Enter potvrzení   Esc storno", 30));
}

TEST_F(CardExportTest, EscAtTheNameWritesNothing) {
  const Card card = MakeCard("Novák", "");
  OpenWith(card, 2, 2);
  terminal.Type("jan").Press(key::kEsc);
  ExportCard(app, 2);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"adresy.krt"});
  EXPECT_EQ(RowText(screen(), 23, 21, 41), "Jméno souboru:  jan  ") << "nothing is redrawn";
}

TEST_F(CardExportTest, AnEmptyNameOrOneStartingWithABlankIsAskedForAgain) {
  OpenWith(MakeCard("Novák", ""), 1, 1);
  // Seven key reads: Enter, blank, x, Enter, o, k, Enter. Screen 3 shows the refused " x" just
  // before its Enter; screens 0, 1 and 4 come at the start and after each refusal, and must show
  // an empty field.
  terminal.Press(key::kEnter).Type(" x").Press(key::kEnter).Type("ok").Press(key::kEnter);
  ExportCard(app, 1);
  EXPECT_EQ(dir.Names(), NamesWith("ok.txt"));
  ASSERT_EQ(terminal.screensAtKeys.size(), 7u);
  EXPECT_EQ(RowText(terminal.screensAtKeys[3], 23, 36, 49), "  x      .txt ");
  for (std::size_t k : {0u, 1u, 4u}) {
    SCOPED_TRACE(k);
    const CellGrid& prompt = terminal.screensAtKeys[k];
    EXPECT_EQ(RowText(prompt, 23, 21, 49), "Jméno souboru:          .txt ");
    EXPECT_EQ(prompt.cursorColumn, 37);
    EXPECT_EQ(prompt.cursorRow, 23);
  }
}

TEST_F(CardExportTest, AnExistingFileIsReplacedOnlyWhenTheAnswerIsYes) {
  OpenWith(MakeCard("Novák", ""), 1, 1);
  // The braces give all four the same type, which the list in a range-for needs. Only the last
  // answer lets the file be replaced.
  for (KeyCode answer : {KeyCode{'N'}, KeyCode{'n'}, key::kEsc, KeyCode{'A'}}) {
    SCOPED_TRACE(answer);
    dir.Write("jan.txt", "staré");
    terminal.screensAtKeys.clear();
    terminal.Type("jan").Press(key::kEnter).Press(answer);
    ExportCard(app, 1);

    // The last key read was the answer, so the last screen kept is the one with the question on
    // it.
    const CellGrid& question = terminal.screensAtKeys.back();
    EXPECT_EQ(RowText(question, 9, 13, 67), "║" + Padded(" Soubor jan.txt již existuje. Přepsat (A/N)? ", 53) + "║")
        << DumpScreen(question);
    EXPECT_EQ(RowText(question, 8, 13, 67), "╔" + Repeat("═", 53) + "╗");
    EXPECT_EQ(RowForegrounds(question, 9, 13, 67), std::string(55, 'E'));
    EXPECT_EQ(RowBackgrounds(question, 9, 13, 67), std::string(55, '4'));
    EXPECT_EQ(RowText(question, 25, 1, 10), " Ano   Ne ");
    if (answer == 'A') {
      // An export begins with an empty line, so a leading line end proves that the old text was
      // replaced.
      EXPECT_EQ(dir.Read("jan.txt").substr(0, 2), "\r\n");
    } else {
      EXPECT_EQ(dir.Read("jan.txt"), "staré");
    }
    // The screen behind is the caller's to draw again.
    EXPECT_EQ(RowText(screen(), 9, 13, 67), RowText(question, 9, 13, 67)) << "nothing is redrawn";
    EXPECT_EQ(dir.Names(), NamesWith("jan.txt"));
  }
}

TEST_F(CardExportTest, AnExistingFileThatCannotBeOpenedIsStillAskedAbout) {
  OpenWith(MakeCard("Novák", ""), 1, 1);
  dir.Write("jan.txt", "staré");
  // An error other than "no such file" must count as an existing file; otherwise the export would
  // go on to replace it without asking.
  fs.FailCall(FileCall::Open, 1, EIO);  // the look for an existing file
  terminal.Type("jan").Press(key::kEnter).Press('n');
  ExportCard(app, 1);
  EXPECT_EQ(RowText(terminal.screensAtKeys.back(), 9, 14, 58),
            Padded(" Soubor jan.txt již existuje. Přepsat (A/N)? ", 45));
  EXPECT_EQ(dir.Read("jan.txt"), "staré");
}

TEST_F(CardExportTest, AFailedWriteShowsTheBoxAndLeavesNoFileOrTheOldOne) {
  const Card card = MakeCard("Novák", "");
  OpenWith(card, 1, 1);
  struct Case {
    const char* what;
    std::function<void(test::FaultyFileSystem&)> fail;
    // For a failure that makes sense only when the file is already there; the run with a new file
    // is skipped.
    bool onlyWithExistingFile;
    // A failure after the rename, as of the directory sync: the new file stays.
    bool afterTheRename = false;
  };
  const std::vector<Case> cases = {
      // The first open only looks whether the file exists.
      {"creating", [](auto& faulty) { faulty.FailCall(FileCall::Open, 2, ENOSPC, true); }, false},
      {"an existing file that may not be written", [](auto& faulty) { faulty.FailCall(FileCall::Open, 2, EACCES); },
       true},
      {"writing", [](auto& faulty) { faulty.FailCall(FileCall::Write, 1, ENOSPC, true); }, false},
      {"syncing", [](auto& faulty) { faulty.FailCall(FileCall::Sync, 1, EIO, true); }, false},
      // The new file is closed once it has the name, so that its lock keeps it
      // from other copies' sweeps of leftovers until then.
      {"closing", [](auto& faulty) { faulty.FailCall(FileCall::Close, 1, EIO, true); }, false, true},
      {"renaming", [](auto& faulty) { faulty.FailCall(FileCall::Rename, 1, EIO, true); }, false},
  };
  for (const Case& c : cases) {
    for (bool existing : {false, true}) {
      if (c.onlyWithExistingFile && !existing) continue;
      SCOPED_TRACE(std::string(c.what) + (existing ? ", replacing a file" : ", a new file"));
      if (existing) dir.Write("jan.txt", "staré");
      terminal.Type("jan").Press(key::kEnter);
      if (existing) terminal.Press('a');
      // Planted last, when the old file and the keys are in place, and lifted straight after the
      // export, so that the checks and the next round meet a working file system.
      c.fail(fs);

      ExportCard(app, 1);
      fs.ClearFailures();

      const CellGrid& box = terminal.presented();
      EXPECT_EQ(RowText(box, 12, 25, 55), "╔" + Repeat("═", 10) + " CHYBA! " + Repeat("═", 11) + "╗")
          << DumpScreen(box);
      EXPECT_EQ(RowText(box, 13, 25, 55), "║" + std::string(29, ' ') + "║");
      EXPECT_EQ(RowText(box, 14, 25, 55), "║" + Padded(" Chyba zápisu na disk!!!", 29) + "║");
      EXPECT_EQ(RowForegrounds(box, 14, 25, 55), std::string(31, 'E'));
      EXPECT_EQ(RowBackgrounds(box, 14, 25, 55), std::string(31, '4'));
      // Measured from the last key read, which leaves the pause alone: 3000 for a new file, 2000
      // when one was to be replaced.
      EXPECT_EQ(terminal.now() - terminal.timesAtKeys.back(), existing ? 2000u : 3000u);
      if (c.afterTheRename) {
        // The export names the card file in its header, so finding "adresy.krt" in the text shows
        // the new content and not the old.
        EXPECT_NE(dir.Read("jan.txt").find("adresy.krt"), std::string::npos) << dir.Read("jan.txt");
        EXPECT_EQ(dir.Names(), NamesWith("jan.txt")) << "no temporary file is left";
      } else if (existing) {
        EXPECT_EQ(dir.Read("jan.txt"), "staré");
        EXPECT_EQ(dir.Names(), NamesWith("jan.txt")) << "no temporary file is left";
      } else {
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"adresy.krt"});
      }
      EXPECT_EQ(RowText(screen(), 14, 25, 55), RowText(box, 14, 25, 55)) << "nothing is redrawn";
      // The next round may expect no file. Removing one that is not there is no error, so this
      // holds for the rounds that left none.
      std::filesystem::remove(dir.path() + "/jan.txt");
    }
  }
}

TEST_F(CardExportTest, AKeyShortensTheErrorPause) {
  OpenWith(MakeCard("Novák", ""), 1, 1);
  // The x comes 700 after the Enter, so the clock must stop at 700 and not at the 3000 of a new
  // file's full pause. The finished script shows that the key was taken.
  terminal.Type("jan").Press(key::kEnter).After(700).Press('x');
  fs.FailCall(FileCall::Write, 1, ENOSPC);
  ExportCard(app, 1);
  EXPECT_EQ(terminal.now(), 700u);
  EXPECT_TRUE(terminal.scriptDone());
}

}  // namespace
}  // namespace dorano
