// The commands of the card list seen from the list: the card limit of a new
// card, the keys an empty and a read-only file refuse, the help, and leaving.
#include <gtest/gtest.h>

#include <cerrno>

#include "browser/browser_fixture.h"

namespace dorano {
namespace {

using test::FileCall;
using test::NamedCard;
using test::NumberedCards;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

using ListCommandsTest = test::BrowserTest;

TEST_F(ListCommandsTest, NewCardInAFullFileShowsTheLimitAndAddsNothing) {
  WriteCards("plný.krt", NumberedCards(kMaxCards));
  const std::string before = dir.Read("plný.krt");
  // The prompt under the message takes the key that comes after a while.
  terminal.Press(key::kF2).After(1000).Press('x').After(5000).Press(key::kEsc);
  Browse("plný.krt");
  ASSERT_TRUE(terminal.scriptDone());

  const CellGrid& limit = ScreenAtRead(3);
  EXPECT_EQ(RowText(limit, 10, 11, 69), " Bohužel do databáze nelze zapsat více jak 10 000 položek  ");
  EXPECT_EQ(RowText(limit, 12, 11, 45), "   Pokračujte libovolnou klávesou .");
  EXPECT_EQ(RowForegrounds(limit, 10, 10, 70), std::string(61, 'E'));
  EXPECT_EQ(RowBackgrounds(limit, 10, 10, 70), std::string(61, '4'));
  // Then the list again, unchanged.
  EXPECT_EQ(ScreenAtRead(4).cells, ScreenAtRead(1).cells);
  EXPECT_EQ(dir.Read("plný.krt"), before);
}

TEST_F(ListCommandsTest, AnEmptyFileRefusesTheCardCommandsButTakesAPaste) {
  WriteCards("prázdný.krt", {});
  app.clipboard = NamedCard("Schránková", "Eva");
  // View, edit, delete, search, copy and export need a card; each of them
  // would wait for a key of its own.
  terminal.Press(key::kEnter).Press(key::kF3).Press(key::kF4).Press(key::kF6).Press(key::kCtrlC).Press(key::kCtrlP);
  terminal.Press(key::kCtrlV).Press(key::kEsc);
  Browse("prázdný.krt");
  ASSERT_TRUE(terminal.scriptDone());

  const std::size_t pasteRead = terminal.screensAtKeys.size() - 1;
  for (std::size_t read = 2; read < pasteRead; ++read)
    EXPECT_EQ(ScreenAtRead(read).cells, ScreenAtRead(1).cells) << "at read " << read;
  const std::vector<Card> cards = ReadCards("prázdný.krt");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0], app.clipboard.value_or(Card{}));
  EXPECT_EQ(app.file.window.current, 1);
  EXPECT_EQ(HighlightedListRows(ScreenAtRead(terminal.screensAtKeys.size())), std::vector<int>{1});
}

TEST_F(ListCommandsTest, AReadOnlyFileRefusesEveryChange) {
  WriteCards("cizí.krt", NumberedCards(3));
  const std::string before = dir.Read("cizí.krt");
  app.clipboard = NamedCard("Schránková", "Eva");
  fs.FailCall(FileCall::Open, 1, EACCES);
  // After the read-only answer: new, edit, delete (an "a" would confirm a
  // delete question), captions and paste.
  terminal.Press('a').Press(key::kF2).Press(key::kF3).Press(key::kF4).Press('a');
  terminal.Press(key::kF10).Press(key::kCtrlV).Press(key::kEsc);
  Browse("cizí.krt");
  ASSERT_TRUE(terminal.scriptDone());

  EXPECT_TRUE(app.file.readOnly);
  // Every key read found the list as it was first shown.
  const CellGrid& list = ScreenAtRead(2);
  for (std::size_t read = 3; read <= terminal.screensAtKeys.size(); ++read)
    EXPECT_EQ(ScreenAtRead(read).cells, list.cells) << "at read " << read;
  EXPECT_EQ(dir.Read("cizí.krt"), before);
}

TEST_F(ListCommandsTest, HelpReturnsToTheListAndItsEscDoesNotLeaveIt) {
  WriteCards("adresy.krt", NumberedCards(2));
  // No help file beside the program: the viewer's error box waits for a key,
  // here an Esc, which must not end the list as well.
  terminal.Press(key::kDown).Press(key::kF1).After(1000).Press(key::kEsc).After(5000).Press(key::kUp);
  terminal.Press(key::kEsc);
  Browse("adresy.krt");
  ASSERT_TRUE(terminal.scriptDone());

  const CellGrid& help = ScreenAtRead(5);
  EXPECT_EQ(RowText(help, 2, 36, 45), " NÁPOVĚDA ");
  EXPECT_EQ(RowText(help, 10, 3, 26), " Soubor nápovědy dorano.");
  // The list is back with the selection where it was.
  EXPECT_EQ(ScreenAtRead(6).cells, ScreenAtRead(3).cells);
  EXPECT_EQ(app.file.window.current, 1);
}

TEST_F(ListCommandsTest, AFailedCloseOnLeavingShowsTheSaveErrorForTwoSeconds) {
  WriteCards("adresy.krt", NumberedCards(2));
  // A first visit counts the closes; the last one is the list's own.
  terminal.Press(key::kEsc);
  Browse("adresy.krt");
  const int closes = fs.calls(FileCall::Close);
  // Without a failure nothing is drawn on leaving.
  EXPECT_EQ(RowText(console.grid(), 10, 24, 56), RowText(ScreenAtRead(1), 10, 24, 56));

  fs.FailCall(FileCall::Close, closes, EIO);
  // A key pressed during the box does not shorten it.
  terminal.Press(key::kEsc).After(10).Press('x');
  const uint64_t start = terminal.now();
  Browse("adresy.krt");
  EXPECT_EQ(RowText(console.grid(), 8, 23, 23), "╔");
  EXPECT_EQ(RowText(console.grid(), 9, 24, 56), std::string(33, ' '));
  EXPECT_EQ(RowText(console.grid(), 10, 24, 56), "  Chyba při ukládání souboru     ");
  EXPECT_EQ(RowForegrounds(console.grid(), 10, 23, 57), std::string(35, 'E'));
  EXPECT_EQ(RowBackgrounds(console.grid(), 10, 23, 57), std::string(35, '4'));
  EXPECT_EQ(terminal.now() - start, 2000u);
  EXPECT_EQ(terminal.keysLeft(), 1u);
  EXPECT_FALSE(app.file.cards.isOpen());
  EXPECT_EQ(console.currentAttr, console.savedAttr);
  EXPECT_EQ(ReadCards("adresy.krt").size(), 2u);
}

}  // namespace
}  // namespace dorano
