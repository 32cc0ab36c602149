/*
 * Drives the clipboard over a scripted terminal: the view of the held card, the copy out of an
 * open card file and the paste into one. A copy puts the card in app.clipboard, where it outlives
 * the file it came from, and a paste inserts it in sorted order and moves the list's current
 * position to it. Some tests call the functions directly and others go through RunListCommand,
 * which also has to leave the list frame drawn. Results are read from three places: the screens
 * recorded when a key was awaited, the bytes of the card file, and the scripted clock.
 */
#include "output/clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser_fixture.h"
#include "browser/list_commands.h"
#include "output/output_fixture.h"

namespace dorano {
namespace {

using test::DumpScreen;
using test::FileBytes;
using test::MakeCard;
using test::NumberedCards;
using test::Padded;
using test::Repeat;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

// 61 cells, screen columns 18 to 78: a border on each side and the 59 interior columns 19 to 77.
const std::string kEmptyRow = "║" + std::string(59, ' ') + "║";

class ClipboardTest : public test::OutputTest {};

TEST_F(ClipboardTest, TheEmptyClipboardSaysSo) {
  // The view waits for a key before it returns, so one must be scripted first; screensAtKeys[0] is
  // the screen as it stood at that wait.
  terminal.Press(key::kEsc);
  ShowClipboard(console, app.clipboard, app.captions);
  const CellGrid& view = terminal.screensAtKeys[0];
  EXPECT_EQ(RowText(view, 6, 18, 78), "╔═════════════════════ Výpis schránky ══════════════════════╗");
  for (int row = 7; row <= 21; ++row)
    EXPECT_EQ(RowText(view, row, 18, 78),
              row == 11 ? "║" + std::string(15, ' ') + Padded("( P R Á Z D N Á ! ! ! )", 44) + "║" : kEmptyRow)
        << "row " << row << "\n"
        << DumpScreen(view);
  // The text starts 15 cells into the interior, at column 19 + 15 = 34, and its 23 characters end
  // at column 56.
  EXPECT_EQ(RowForegrounds(view, 11, 34, 56), std::string(23, 'C'));
  EXPECT_EQ(RowBackgrounds(view, 11, 19, 77), std::string(59, '1'));
  EXPECT_EQ(RowText(view, 25), std::string(24, ' ') + "Pokračujte libovolnou klávesou ... " + std::string(21, ' '));
  EXPECT_EQ(RowBackgrounds(view, 25), std::string(80, '0'));
  EXPECT_FALSE(view.cursorVisible);
}

TEST_F(ClipboardTest, ShowsTheCopiedCardsFilledFields) {
  // No card file is open: the view needs none.
  app.clipboard = MakeCard("Horák", "");
  // The first name stays empty between the two filled fields. Empty fields take no row, so the
  // city follows on row 9, directly below the surname.
  app.clipboard->city.Assign("Brno");
  terminal.Press('x');
  ShowClipboard(console, app.clipboard, app.captions);
  const CellGrid& view = terminal.screensAtKeys[0];
  EXPECT_EQ(RowText(view, 7, 18, 78), kEmptyRow);
  EXPECT_EQ(RowText(view, 8, 18, 78), "║       Příjmení: " + Padded("Horák", 42) + "║");
  EXPECT_EQ(RowText(view, 9, 18, 78), "║          Město: " + Padded("Brno", 42) + "║");
  EXPECT_EQ(RowText(view, 10, 18, 78), kEmptyRow);
  EXPECT_EQ(RowText(view, 11, 18, 78), kEmptyRow) << "no empty-clipboard text";
  // The label colour covers 16 cells, up to and including the colon; the other 43 of the 59, from
  // the space after it, have the value's colour.
  EXPECT_EQ(RowForegrounds(view, 9, 19, 77), std::string(16, '3') + std::string(43, 'F'));
}

TEST_F(ClipboardTest, CopyTakesTheNumberedCardAndShowsTheWorkingBoxForHalfASecond) {
  const std::vector<Card> cards = {MakeCard("Adam", ""), MakeCard("Bárta", "Jan", "Lipová 1"), MakeCard("Cibulka", "")};
  OpenCards(cards);
  app.file.window.current = 2;
  // The card copied is the one at window.current, counted from 1, so 2 means cards[1]. The 3 is
  // the number of cards in the file, not the card to copy.
  RunListCommand(app, key::kCtrlC, 3);
  EXPECT_TRUE(app.clipboard.has_value());
  EXPECT_EQ(app.clipboard.value_or(Card{}), cards[1]);
  EXPECT_EQ(terminal.now(), 500u);
  // The last presented picture still holds the box, while the console's own grid already has the
  // list drawn again.
  EXPECT_EQ(RowText(terminal.presented(), 8, 29, 52), "║  Pracuji...          ║");
  EXPECT_TRUE(test::ShowsListFrame(screen())) << DumpScreen(screen());

  // A key cuts the pause short and is not passed on; a new copy replaces the old.
  terminal.After(100).Press('x');
  CopyToClipboard(console, app.file.cards, app.clipboard, 3);
  // The clock stood at 500 and the key came 100 later; a full pause would have ended at 1000.
  EXPECT_EQ(terminal.now(), 600u);
  EXPECT_TRUE(terminal.scriptDone());
  EXPECT_EQ(app.clipboard.value_or(Card{}), cards[2]);
}

// The two Novák cards differ only in the street, which does not count for the order. The copy of
// the first therefore goes behind the second, to position 4, and not beside its original at
// position 2.
TEST_F(ClipboardTest, PasteIntoTheSameFileLandsAfterTheEqualKeys) {
  const Card first = MakeCard("Novák", "Jan", "Lipová 1");
  const Card second = MakeCard("Novák", "Jan", "Lipová 2");
  const std::vector<Card> cards = {MakeCard("Adam", ""), first, second, MakeCard("Zeman", "")};
  OpenCards(cards);
  CopyToClipboard(console, app.file.cards, app.clipboard, 2);
  RunListCommand(app, key::kCtrlV, 4);
  EXPECT_EQ(dir.Read("adresy.krt"), FileBytes({cards[0], first, second, first, cards[3]}));
  EXPECT_EQ(app.file.window.current, 4);
  EXPECT_TRUE(test::ShowsListFrame(screen())) << DumpScreen(screen());
  EXPECT_EQ(RowText(screen(), 8, 57, 68), " Položek: 5 ") << "the status panel counts the pasted card";
}

TEST_F(ClipboardTest, ACardCarriedToAnEmptyFileCanBePastedAgainAndAgain) {
  const Card card = MakeCard("Veselá", "Eva");
  OpenCards({MakeCard("Adam", ""), card});
  CopyToClipboard(console, app.file.cards, app.clipboard, 2);
  ASSERT_EQ(app.clipboard, card);
  ASSERT_EQ(app.file.cards.Close(), 0);
  dir.Write("jiny.krt", "");
  ASSERT_EQ(app.file.cards.Open(fs, "jiny.krt", OpenMode::ReadWrite), 0);

  PasteClipboard(console, app.file, card);
  EXPECT_EQ(dir.Read("jiny.krt"), FileBytes({card}));
  EXPECT_EQ(app.file.window.current, 1);
  // The second paste meets a card with an equal key and lands behind it. The bytes are the same
  // either way, so only the position, 2 instead of 1, shows where it went.
  PasteClipboard(console, app.file, card);
  EXPECT_EQ(dir.Read("jiny.krt"), FileBytes({card, card}));
  EXPECT_EQ(app.file.window.current, 2);
  EXPECT_TRUE(app.clipboard.has_value());
}

TEST_F(ClipboardTest, APasteIntoAFullFileIsRefused) {
  const std::vector<Card> cards = NumberedCards(kMaxCards);
  OpenCards(cards);
  app.clipboard = MakeCard("Aaron", "");
  // Aaron would sort to the front and move the position to 1, so an unchanged 17 shows that the
  // refusal left the list where it was.
  app.file.window.current = 17;
  terminal.Press('x');

  RunListCommand(app, key::kCtrlV, kMaxCards);

  ASSERT_EQ(terminal.screensAtKeys.size(), 1u);
  const CellGrid& box = terminal.screensAtKeys[0];
  EXPECT_EQ(RowText(box, 9, 10, 70), "╔" + Repeat("═", 59) + "╗");
  EXPECT_EQ(RowText(box, 10, 10, 70),
            "║" + Padded(" Bohužel do databáze nelze zapsat více jak 10 000 položek", 59) + "║")
      << DumpScreen(box);
  EXPECT_EQ(RowForegrounds(box, 10, 10, 70), std::string(61, 'E'));
  EXPECT_EQ(RowBackgrounds(box, 10, 10, 70), std::string(61, '4'));
  EXPECT_EQ(dir.Read("adresy.krt"), FileBytes(cards));
  EXPECT_EQ(app.file.cards.Count(), kMaxCards);
  EXPECT_EQ(app.file.window.current, 17);
  EXPECT_EQ(console.currentAttr, console.savedAttr);
  EXPECT_TRUE(test::ShowsListFrame(screen())) << DumpScreen(screen());
}

TEST_F(ClipboardTest, APasteThatFillsTheFileIsTaken) {
  // One card below the limit, the last count at which a paste is still accepted; it brings the
  // file to exactly kMaxCards.
  std::vector<Card> cards = NumberedCards(kMaxCards - 1);
  OpenCards(cards);
  app.clipboard = MakeCard("Aaron", "");
  PasteClipboard(console, app.file, *app.clipboard);
  EXPECT_EQ(app.file.cards.Count(), kMaxCards);
  EXPECT_EQ(app.file.window.current, 1);
  cards.insert(cards.begin(), *app.clipboard);
  EXPECT_EQ(dir.Read("adresy.krt"), FileBytes(cards));
}

}  // namespace
}  // namespace dorano
