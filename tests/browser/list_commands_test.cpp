// The commands of the card list seen from the list: the card limit of a new
// card, the keys an empty and a read-only file refuse, the help, and leaving.
#include <gtest/gtest.h>

#include <cerrno>

#include "browser/browser_fixture.h"

namespace dorano {
namespace {

using test::FileCall;
using test::KeyText;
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

// A save that fails before its rename (a full disk, a file-size limit, a
// folder that refuses the new file) leaves the file as it was: the typed card
// is not lost with it, the form comes back with it after the box, so that F2
// tries again and Esc gives it up.
TEST_F(ListCommandsTest, AFailedSaveBringsTheFormBackWithWhatWasTyped) {
  struct Case {
    const char* what;
    KeyCode command;  // F2 new, F3 edit of the first card
    const char* typed;
    bool retry;  // F2 again, else Esc
    std::vector<std::string> expected;
    int32_t currentRecord;
  } cases[] = {
      {"a new card saved the second time", key::kF2, "Zedník", true, {"Karta 0001", "Karta 0002", "Zedník"}, 3},
      {"a new card given up", key::kF2, "Zedník", false, {"Karta 0001", "Karta 0002"}, 1},
      {"an edited card saved the second time", key::kF3, "x", true, {"Karta 0002", "Kartax 0001"}, 2},
      {"an edited card given up", key::kF3, "x", false, {"Karta 0001", "Karta 0002"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCards("adresy.krt", NumberedCards(2));
    const std::string before = dir.Read("adresy.krt");
    fs.ClearFailures();
    fs.FailCall(FileCall::Write, 1, ENOSPC);
    terminal.Press(c.command).Type(c.typed).Press(key::kF2);
    // The form again: the second F2 saves, Esc leaves it.
    terminal.Press(c.retry ? key::kF2 : key::kEsc).Press(key::kEsc);
    app.file.window.current = 0;
    const uint64_t start = terminal.now();
    Browse("adresy.krt");
    ASSERT_TRUE(terminal.scriptDone());

    // The box stood for its two seconds; the read after it is the form's,
    // with the title it had and the typed text in its field.
    EXPECT_EQ(terminal.now() - start, 2000u);
    const std::size_t typedKeys = Cp852FromUtf8(c.typed).size();
    const CellGrid& first = ScreenAtRead(typedKeys + 3);
    const CellGrid& again = ScreenAtRead(typedKeys + 5);
    EXPECT_EQ(RowText(again, 3, 13, 73), RowText(first, 3, 13, 73));
    const std::string field = c.command == key::kF2 ? std::string(c.typed) : "Karta" + std::string(c.typed);
    EXPECT_EQ(RowText(again, 5, 30, 31 + static_cast<int>(Cp852FromUtf8(field).size())), " " + field + " ");
    EXPECT_EQ(RowBackgrounds(again, 5, 30, 30), "2");
    std::vector<std::string> names;
    for (const Card& card : ReadCards("adresy.krt")) names.push_back(KeyText(card));
    for (std::string& name : names) name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_EQ(names, c.expected);
    if (!c.retry) {
      EXPECT_EQ(dir.Read("adresy.krt"), before);
    }
    EXPECT_EQ(app.file.window.current, c.currentRecord);
    terminal.screensAtKeys.clear();
  }
}

// Where only the sync of the folder failed, the new file already holds the
// card: the box says the save may not last, and the form does not come back
// to add the card twice.
TEST_F(ListCommandsTest, AFailedFolderSyncAfterTheRenameDoesNotBringTheFormBack) {
  WriteCards("adresy.krt", NumberedCards(2));
  fs.FailCall(FileCall::SyncDirectory, 1, EIO);
  terminal.Press(key::kF2).Type("Zedník").Press(key::kF2).Press(key::kEsc);
  Browse("adresy.krt");
  ASSERT_TRUE(terminal.scriptDone());
  EXPECT_EQ(ReadCards("adresy.krt").size(), 3u);
  EXPECT_EQ(terminal.now(), 2000u);
  EXPECT_EQ(app.file.window.current, 3);
  // The key after the box is the list's.
  EXPECT_NE(RowText(ScreenAtRead(terminal.screensAtKeys.size()), 1, 1, 48).find(" Seznam položek: adresy.krt "),
            std::string::npos);
}

}  // namespace
}  // namespace dorano
