/*
 * Plays scripted keys to the dialog that edits the three custom captions and checks the screens,
 * the captions in use and the files on disk. Keys have to be queued before EditCustomLabels, which
 * reads them until the dialog closes; the terminal keeps the screen shown at each key read, so a
 * test can look back at any step. Changes show in the dialog at once but reach app.captions only
 * through item 4, which also writes karty.ksp. Item 5 empties the card file after a question.
 */
#include "editing/captions_dialog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "editing/editing_fixture.h"
#include "store/caption_file.h"
#include "support/screen_dump.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using namespace literals;
using test::Bar;
using test::CardOf;
using test::FileCall;
using test::Padded;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

constexpr int kFirstItemRow = 12;  // items 1-4 on rows 12-15, the separator on 16, item 5 on 17

// The 45 bytes of a caption file.
std::string CaptionFileBytes(const std::vector<std::string>& utf8Captions) {
  // Each of the slots has 15 bytes: a length, then up to 14 characters, filled up with zeros.
  // "Firma" gives the byte 5, five letters and nine zeros; an empty caption gives 15 zeros.
  std::string bytes;
  for (const std::string& caption : utf8Captions) {
    // The length counts CP852 bytes, one for each character, so the conversion has to come before
    // size().
    const std::string cp852 = Cp852FromUtf8(caption);
    std::string slot(1, static_cast<char>(cp852.size()));
    slot += cp852;
    slot.resize(15, '\0');
    bytes += slot;
  }
  return bytes;
}

class CaptionsDialogTest : public test::EditingFixture {
 protected:
  // Member initialisers run before the constructor's body, so cards is already filled here
  // although it is declared further down.
  CaptionsDialogTest() { OpenCardFile(cards); }

  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const auto& caption : app.captions) out.push_back(Utf8FromCp852(caption.view()));
    return out;
  }
  // The selected item by the brown line on the screen: 1-5, 0 for none.
  static int SelectedItem(const CellGrid& grid) {
    int selected = 0;
    for (int item = 1; item <= 5; ++item) {
      // Item 5 stands one row lower than its number suggests, because the separator takes row 16.
      const int row = item == 5 ? kFirstItemRow + 5 : kFirstItemRow + item - 1;
      // The brown has to fill all 35 columns between the frame's sides. A second brown row gives
      // -1, so two highlighted items never pass for one.
      if (RowBackgrounds(grid, row, 20, 54) == std::string(35, '6')) selected = selected ? -1 : item;
    }
    return selected;
  }
  void QueueDowns(int downs) {
    for (int i = 0; i < downs; ++i) terminal.Press(key::kDown);
  }
  // Empties the selected caption's input and types text.
  void QueueCaptionEdit(const std::string& utf8, KeyCode ending = key::kEnter) {
    terminal.Press(key::kEnter);
    // A caption holds at most 14 characters, so 14 backspaces empty any of them; for the nine of
    // "Vlastní 1" the last five find nothing to delete.
    for (int i = 0; i < 14; ++i) terminal.Press(key::kBackspace);
    terminal.Type(utf8).Press(ending);
  }

  const std::vector<Card> cards = {CardOf({"Dvořák"}), CardOf({"Novák"})};
  const std::vector<std::string> defaults = {"Vlastní 1", "Vlastní 2", "Vlastní 3"};
};

TEST_F(CaptionsDialogTest, DialogScreen) {
  // One short caption, one of the full 14 characters and an empty one show how the caption column
  // is aligned to the right.
  app.captions = {"Firma"_cp, "Datum narození"_cp, std::string_view{}};
  terminal.Press(key::kEsc);
  EditCustomLabels(app);
  const CellGrid& grid = ScreenAtLastKey();

  EXPECT_EQ(RowText(grid, 10, 19, 55), "╔" + Bar(3) + " Nastavení vlastních položek " + Bar(3) + "╗");
  EXPECT_EQ(RowText(grid, 11, 19, 55), "║" + std::string(35, ' ') + "║");
  const std::string lines[] = {
      " Položka Vlastní 1:          Firma ", " Položka Vlastní 2: Datum narození ",
      " Položka Vlastní 3:                ", "      Uložit & Konec               ",
      "-----------------------------------", "  Smazat všechny karty v souboru   ",
  };
  for (int i = 0; i < 6; ++i) {
    const int row = kFirstItemRow + i;
    EXPECT_EQ(RowText(grid, row, 19, 55), "║" + lines[i] + "║") << "row " << row;
    EXPECT_EQ(RowForegrounds(grid, row, 20, 54), std::string(35, 'F')) << "row " << row;
    EXPECT_EQ(RowBackgrounds(grid, row, 20, 54), std::string(35, i == 0 ? '6' : '1')) << "row " << row;
  }
  EXPECT_EQ(RowText(grid, 25), Padded(" ↑/↓ Pohyb   Enter potvrdit   Esc Konec bez uložení", 80));
}

TEST_F(CaptionsDialogTest, UpAndDownWrapAndSkipTheSeparator) {
  // Each case opens the dialog anew with item 1 selected. Three downs reach item 4 and a fourth
  // goes to item 5, past the separator; a fifth wraps to item 1. In the last case the keys after
  // the down move nothing.
  struct Case {
    std::vector<KeyCode> keys;
    int selected;
  } cases[] = {
      {{key::kUp}, 5},
      {{key::kDown, key::kDown, key::kDown}, 4},
      {{key::kDown, key::kDown, key::kDown, key::kDown}, 5},
      {{key::kDown, key::kDown, key::kDown, key::kDown, key::kDown}, 1},
      {{key::kUp, key::kUp}, 4},
      {{key::kDown, 'x', key::kF2, KeyCode{256 + 71}}, 2},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    for (const KeyCode k : cases[i].keys) terminal.Press(k);
    terminal.Press(key::kEsc);
    EditCustomLabels(app);
    EXPECT_EQ(SelectedItem(ScreenAtLastKey()), cases[i].selected) << "case " << i;
  }
}

TEST_F(CaptionsDialogTest, EscDropsTheChangedCaptionsAndWritesNothing) {
  QueueCaptionEdit("Firma");
  terminal.Press(key::kEsc);
  EditCustomLabels(app);
  // The change showed at once in its line.
  EXPECT_EQ(RowText(ScreenAtLastKey(), kFirstItemRow, 20, 54), " Položka Vlastní 1:          Firma ");
  // The changed caption was on the screen, yet app.captions is untouched: the dialog must not edit
  // it directly.
  EXPECT_EQ(Captions(), defaults);
  EXPECT_FALSE(dir.Exists("karty.ksp"));
}

TEST_F(CaptionsDialogTest, EscInACaptionsInputKeepsItAndTheDialogOpen) {
  QueueCaptionEdit("Firma", key::kEsc);
  // Three downs from item 1 reach item 4, which saves, so the file shows what the dialog still
  // held after the Esc.
  QueueDowns(3);
  terminal.Press(key::kEnter);
  EditCustomLabels(app);
  EXPECT_EQ(dir.Read("karty.ksp"), CaptionFileBytes(defaults));

  // The caption's input while "Firma" was being typed.
  const CellGrid& input = terminal.screensAtKeys.at(1 + 14 + 4);
  EXPECT_EQ(RowText(input, 15, 20, 60), "╔" + Bar(39) + "╗");
  EXPECT_EQ(RowText(input, 16, 20, 60), "║ Vlastní 1:  Firm" + std::string(22, ' ') + "║");
  // The green input field covers columns 33 to 48, 16 in all, which is the 14 characters and one
  // more column on each side.
  EXPECT_EQ(RowBackgrounds(input, 16, 21, 49), std::string(12, '1') + std::string(16, '2') + "1");
  EXPECT_EQ(RowForegrounds(input, 16, 34, 37), "EEEE");
  EXPECT_EQ(RowText(input, 25), Padded(" Enter potvrdit   Esc storno ", 80));
}

TEST_F(CaptionsDialogTest, AnEmptyCaptionIsSavedAsLengthZeroAndReadBackEmpty) {
  QueueDowns(1);
  QueueCaptionEdit("");
  // The edit leaves item 2 selected, so two downs are enough to reach item 4.
  QueueDowns(2);
  terminal.Press(key::kEnter);
  EditCustomLabels(app);
  EXPECT_EQ(dir.Read("karty.ksp"), CaptionFileBytes({"Vlastní 1", "", "Vlastní 3"}));
  // The defaults are put back first, so that the empty caption can only come from the file.
  app.captions = DefaultCustomLabels();
  app.captions = LoadCaptions(fs, app.file.name);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Vlastní 1", "", "Vlastní 3"}));
}

TEST_F(CaptionsDialogTest, ACaptionTakesAtMost14Characters) {
  QueueDowns(2);
  QueueCaptionEdit("Číslo průkazu OP");
  QueueDowns(1);
  terminal.Press(key::kEnter);
  EditCustomLabels(app);
  // The 14th character is the space after "průkazu", and it is kept; "OP" no longer fits.
  EXPECT_EQ(Captions()[2], "Číslo průkazu ");
  // 14 characters fill the line's caption column exactly.
  EXPECT_EQ(RowText(terminal.screensAtKeys.back(), kFirstItemRow + 2, 20, 54), " Položka Vlastní 3: Číslo průkazu  ");
  EXPECT_EQ(dir.Read("karty.ksp"), CaptionFileBytes({"Vlastní 1", "Vlastní 2", "Číslo průkazu "}));
}

TEST_F(CaptionsDialogTest, AFailedSaveShowsTheBoxAndKeepsTheCaptionsInUse) {
  const std::string before = CaptionFileBytes({"Staré", "Vlastní 2", "Vlastní 3"});
  // Written after the card file was opened, so "Staré" is only on disk and not among the captions
  // in use.
  dir.Write("karty.ksp", before);
  QueueCaptionEdit("Firma");
  QueueDowns(3);
  terminal.Press(key::kEnter);
  // Set after the file above was written, so the failing first write is one the dialog makes.
  fs.FailCall(FileCall::Write, 1, ENOSPC);
  const uint64_t start = terminal.now();
  EditCustomLabels(app);

  // The box as the pause showed it.
  const CellGrid& grid = terminal.presented();
  EXPECT_EQ(RowText(grid, 12, 15, 65), "╔" + Bar(20) + " CHYBA! " + Bar(21) + "╗");
  EXPECT_EQ(RowText(grid, 13, 16, 64), std::string(49, ' '));
  EXPECT_EQ(RowText(grid, 14, 16, 64), Padded(" Chyba zápisu na disk, nastavení nelze uložit.", 49));
  EXPECT_EQ(RowForegrounds(grid, 14, 17, 21), "EEEEE");
  EXPECT_EQ(RowBackgrounds(grid, 14, 15, 65), std::string(51, '4'));
  // Only the error box's pause moves the terminal's clock; the keys read before it take no time.
  EXPECT_EQ(terminal.now() - start, 2000u);
  // Unlike after Esc, the new caption stays in use although it couldn't be saved, while the file
  // keeps its old bytes.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Firma", "Vlastní 2", "Vlastní 3"}));
  EXPECT_EQ(dir.Read("karty.ksp"), before);
}

TEST_F(CaptionsDialogTest, EmptyingAnsweredNoReturnsToItemFive) {
  for (const KeyCode answer : {KeyCode{'n'}, KeyCode{'N'}, key::kEsc}) {
    terminal.screensAtKeys.clear();
    QueueDowns(4);
    // "x" answers nothing and leaves the question open. The answer returns to the dialog, and the
    // last Esc closes it.
    terminal.Press(key::kEnter).Type("x").Press(answer).Press(key::kEsc);
    EditCustomLabels(app);
    // The last three keys are "x", the answer and Esc, so the third screen from the end is the
    // question as it first appeared.
    const CellGrid& question = terminal.screensAtKeys.at(terminal.screensAtKeys.size() - 3);
    EXPECT_EQ(RowText(question, 13, 5, 75),
              Padded("║ Opravdu smazat obsah souboru karty.krt (nelze vrátit) (A/N) ?", 70) + "║");
    EXPECT_EQ(RowForegrounds(question, 13, 7, 13), "EEEEEEE");
    EXPECT_EQ(RowBackgrounds(question, 13, 5, 75), std::string(71, '4'));
    EXPECT_EQ(RowText(question, 25), Padded(" Ano  Ne", 80));
    // Red marks the keys that answer, the "A" in column 2 and the "N" in column 7.
    EXPECT_EQ(RowForegrounds(question, 25, 1, 8), "44FFFF4F");
    EXPECT_EQ(SelectedItem(ScreenAtLastKey()), 5) << answer;
    EXPECT_EQ(dir.Read("karty.krt"), test::FileBytes(cards)) << answer;
  }
}

TEST_F(CaptionsDialogTest, EmptyingAnsweredYesLeavesAnEmptyFileAndTheCaptionFileAsItWas) {
  const std::string captionFile = CaptionFileBytes({"Firma", "Vlastní 2", "Vlastní 3"});
  dir.Write("karty.ksp", captionFile);
  app.captions = {"Firma"_cp, "Vlastní 2"_cp, "Vlastní 3"_cp};
  // Changed but never saved: emptying the cards closes the dialog without storing this caption, in
  // use or on disk.
  QueueCaptionEdit("Změněno");
  QueueDowns(4);
  // No Esc follows, because the dialog closes by itself once the file is emptied.
  terminal.Press(key::kEnter).Press('a');
  EditCustomLabels(app);
  EXPECT_TRUE(terminal.scriptDone());
  EXPECT_EQ(dir.Read("karty.krt"), "");
  EXPECT_EQ(app.file.cards.Count(), 0);
  EXPECT_EQ(dir.Read("karty.ksp"), captionFile);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Firma", "Vlastní 2", "Vlastní 3"}));
}

}  // namespace
}  // namespace dorano
