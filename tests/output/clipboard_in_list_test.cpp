// The clipboard and the export as the card list reaches them: a card carried
// from one card file to another, viewed and exported there, and the Ctrl+V
// that the list ignores.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "browser/browser_fixture.h"

namespace dorano {
namespace {

using test::FileCall;
using test::NamedCard;
using test::NumberedCards;
using test::RowText;

constexpr KeyCode kCtrlC = key::kCtrlC, kCtrlV = key::kCtrlV, kCtrlP = key::kCtrlP;

class ClipboardInListTest : public test::BrowserTest {
 protected:
  ClipboardInListTest() { app.history.loaded = true; }

  // The screen read at the first key the card view waited for.
  const CellGrid* CardViewScreen() const {
    for (const CellGrid& grid : terminal.screensAtKeys)
      if (RowText(grid, 6, 41, 55) == " Výpis položky ") return &grid;
    return nullptr;
  }
};

TEST_F(ClipboardInListTest, ACardCopiedInOneFileIsPastedViewedAndExportedInAnother) {
  const Card copied = NamedCard("Bárta", "Jan");
  WriteCards("a.krt", {NamedCard("Adam"), copied});
  dir.Write("b.krt", "");
  // The Esc comes after the copy's half-second pause, which a key would end.
  terminal.Press(key::kDown).Press(kCtrlC).After(600).Press(key::kEsc);
  Browse("a.krt");
  EXPECT_EQ(app.clipboard.value_or(Card{}), copied);

  terminal.Press(kCtrlV).Press(key::kEnter).Press('x').Press(kCtrlP).Type("bar").Press(key::kEnter);
  terminal.Press(key::kEsc);
  Browse("b.krt");

  EXPECT_EQ(ReadCards("b.krt"), std::vector<Card>{copied});
  const CellGrid* view = CardViewScreen();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(RowText(*view, 8, 19, 45), "       Příjmení: Bárta     ");
  EXPECT_EQ(RowText(*view, 9, 19, 45), "          Jméno: Jan       ");
  EXPECT_EQ(RowText(*view, 21, 54, 68), "Položka č.: 1/1");
  std::string expected;
  for (const char* line :
       {"", "  --- Program Dorano (výpis karty)       kontakty vždy po ruce   ---", "", " Název souboru: b.krt",
        "   Karta číslo: 1 / 1", "       Uloženo: 5. 3. 2003", "", "      Příjmení: Bárta", "         Jméno: Jan"})
    expected += Cp852FromUtf8(line) + "\r\n";
  EXPECT_EQ(dir.Read("bar.txt"), expected);
  EXPECT_TRUE(terminal.scriptDone());
  EXPECT_FALSE(app.file.cards.isOpen());
}

TEST_F(ClipboardInListTest, CtrlVDoesNothingInAReadOnlyFileOrBeforeAnyCopy) {
  struct Case {
    const char* what;
    bool clipboardFull;
    std::function<void(test::FaultyFileSystem&)> arrange;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"read-only",
       true,
       [](test::FaultyFileSystem& faulty) { faulty.FailCall(FileCall::Open, 1, EACCES); },
       {'a', kCtrlV, key::kEsc}},
      {"nothing copied yet", false, [](test::FaultyFileSystem&) {}, {kCtrlV, key::kEsc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetState(app);
    app.history.loaded = true;
    if (c.clipboardFull) {
      app.clipboard = NamedCard("Aaron");
    }
    WriteCards("c.krt", NumberedCards(2));
    c.arrange(fs);
    for (KeyCode k : c.keys) terminal.Press(k);
    Browse("c.krt");
    fs.ClearFailures();
    EXPECT_EQ(ReadCards("c.krt"), NumberedCards(2));
    EXPECT_TRUE(terminal.scriptDone());
  }
}

}  // namespace
}  // namespace dorano
