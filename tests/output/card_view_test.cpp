/*
 * Checks the sheet that shows one card over the screen behind it until a key is pressed. The view
 * does not restore that screen, so most tests call the drawing of the list or of the search result
 * right after it, as its callers do, and one goes through the list's own command. The sheet itself
 * is therefore checked on the screen kept when the key was read, while the live screen afterwards
 * shows what was drawn over it. A key has to be queued before the view is opened.
 */
#include "output/card_view.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "backdrop/list_frame.h"
#include "backdrop/result_frame.h"
#include "browser/list_commands.h"
#include "output/output_fixture.h"
#include "platform/fatal_error.h"

namespace dorano {
namespace {

using test::DumpScreen;
using test::FileCall;
using test::Padded;
using test::Repeat;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

std::string RightAligned(const std::string& utf8, int width) {
  // The width is counted in CP852 bytes, one for each letter: "Příjmení:" is 9 there but 12 in
  // UTF-8, and gets 7 blanks in a width of 16. The text must not be longer than the width, or the
  // difference turns negative and the cast makes it huge.
  const int length = static_cast<int>(Cp852FromUtf8(utf8).size());
  return std::string(static_cast<std::size_t>(width - length), ' ') + utf8;
}

// A row of the view's frame (columns 18-78): the caption ending in column
// 34, a blank, the value from column 36.
std::string SheetRow(const std::string& caption, const std::string& value) {
  // 1 + 16 + 1 + 42 + 1 makes the 61 columns of the frame.
  return "║" + RightAligned(caption, 16) + " " + Padded(value, 42) + "║";
}

const std::string kEmptyRow = "║" + std::string(59, ' ') + "║";

class CardViewTest : public test::OutputTest {};

TEST_F(CardViewTest, ShowsTheFilledFieldsWithTheirCaptionsAndThePosition) {
  Card surnameOnly;
  surnameOnly.surname.Assign("Novak");
  Card noSurname;
  noSurname.firstName.Assign("Jan");
  Card withLongCaption;
  withLongCaption.surname.Assign(Cp852FromUtf8("Dvořák"));
  withLongCaption.custom2.Assign(Cp852FromUtf8("jen v zimě"));
  struct Case {
    const char* what;
    Card card;
    std::string secondCaption;  // the caption of custom2
    std::vector<std::pair<std::string, std::string>> rows;
  };
  const std::vector<Case> cases = {
      {"only a surname", surnameOnly, "Vlastní 2", {{"Příjmení:", "Novak"}}},
      {"an empty surname still has its row", noSurname, "Vlastní 2", {{"Příjmení:", ""}, {"Jméno:", "Jan"}}},
      {"every field",
       test::FullCard(),
       "Vlastní 2",
       {{"Příjmení:", "Nováková"},
        {"Jméno:", "Jiřina"},
        {"Ulice:", "Údolní 12"},
        {"Město:", "Čáslav"},
        {"PSČ:", "28601"},
        {"Telefon 1:", "327 311 222"},
        {"Telefon 2:", "603 123 456"},
        {"E-mail:", "jirina@example.cz"},
        {"WWW:", "www.example.cz"},
        {"Vlastní 1:", "teta"},
        {"Vlastní 2:", "narozeniny 4. 5."},
        {"Vlastní 3:", "Kaprová 3, Praha"}}},
      {"a caption of fourteen characters",
       withLongCaption,
       "Poznámka k nim",
       {{"Příjmení:", "Dvořák"}, {"Poznámka k nim:", "jen v zimě"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Neighbours with other surnames, so that a view one position off would show the wrong card.
    Card before;
    before.surname.Assign("Anderle");
    Card after;
    after.surname.Assign("Zeman");
    OpenCards({before, c.card, after});
    app.captions[1].Assign(Cp852FromUtf8(c.secondCaption));
    // Each case expects exactly one screen, so those of the case before must go.
    terminal.screensAtKeys.clear();
    terminal.Press('x');

    ShowCard(console, app.file.cards, app.captions, 2);
    DrawListFrame(console, calendar, app.file);

    ASSERT_EQ(terminal.screensAtKeys.size(), 1u);
    const CellGrid& view = terminal.screensAtKeys[0];
    // Thirteen rows for at most twelve fields, so the last stays empty. Filled fields close up
    // without gaps: in the last case the second custom field stands in row 9, right below the
    // surname. Every row past the filled ones must be blank.
    for (int row = 8; row <= 20; ++row) {
      const std::size_t index = static_cast<std::size_t>(row - 8);
      const bool shown = index < c.rows.size();
      EXPECT_EQ(RowText(view, row, 18, 78), shown ? SheetRow(c.rows[index].first, c.rows[index].second) : kEmptyRow)
          << "row " << row << "\n"
          << DumpScreen(view);
      // The 16 caption columns have their own colour; the blank and the value share the other 43.
      EXPECT_EQ(RowForegrounds(view, row, 19, 77),
                shown ? std::string(16, '3') + std::string(43, 'F') : std::string(59, 'F'))
          << "row " << row;
      EXPECT_EQ(RowBackgrounds(view, row, 19, 77), std::string(59, '1')) << "row " << row;
    }
    // The position starts in column 54, after 35 blanks, and counts from 1 like the argument of
    // the view.
    EXPECT_EQ(RowText(view, 21, 18, 78), "║" + std::string(35, ' ') + Padded("Položka č.: 2/3", 24) + "║");
    EXPECT_EQ(RowForegrounds(view, 21, 19, 77), std::string(59, 'F'));
    app.file.cards.Close();
  }
}

TEST_F(CardViewTest, AFourteenCharacterCaptionFillsColumnsTwentyToThirtyThree) {
  Card card;
  card.surname.Assign("Novak");
  card.custom1.Assign("x");
  OpenCards({card});
  app.captions[0].Assign("ABCDEFGHIJKLMN");
  terminal.Press('x');
  ShowCard(console, app.file.cards, app.captions, 1);
  DrawListFrame(console, calendar, app.file);
  const CellGrid& view = terminal.screensAtKeys[0];
  // With its colon the caption takes 15 of the 16 columns, which leaves one blank at column 19 and
  // the colon in column 34. It stands in row 9 because the surname has row 8.
  EXPECT_EQ(RowText(view, 9, 19, 36), " ABCDEFGHIJKLMN: x");
  EXPECT_EQ(RowText(view, 21, 54, 77), Padded("Položka č.: 1/1", 24));
}

TEST_F(CardViewTest, FrameBottomRowAndCursor) {
  Card card;
  card.surname.Assign("Novak");
  OpenCards({card});
  terminal.Press('x');
  ShowCard(console, app.file.cards, app.captions, 1);
  DrawListFrame(console, calendar, app.file);
  const CellGrid& view = terminal.screensAtKeys[0];
  EXPECT_EQ(RowText(view, 6, 18, 78), "╔" + Repeat("═", 22) + " Výpis položky " + Repeat("═", 22) + "╗");
  EXPECT_EQ(RowText(view, 7, 18, 78), kEmptyRow);
  EXPECT_EQ(RowText(view, 22, 18, 78), "╚" + Repeat("═", 59) + "╝");
  EXPECT_EQ(RowForegrounds(view, 6, 18, 78), std::string(61, 'F'));
  EXPECT_EQ(RowBackgrounds(view, 6, 18, 78), std::string(61, '1'));
  EXPECT_EQ(RowText(view, 25), std::string(24, ' ') + "Pokračujte libovolnou klávesou ... " + std::string(21, ' '));
  EXPECT_EQ(RowForegrounds(view, 25), std::string(80, 'F'));
  EXPECT_EQ(RowBackgrounds(view, 25), std::string(80, '0'));
  // Hidden while the view waits and still hidden afterwards: neither the view nor the list's
  // drawing turns the cursor on.
  EXPECT_FALSE(view.cursorVisible);
  EXPECT_FALSE(console.cursorVisible()) << "the cursor stays hidden after the view";
}

TEST_F(CardViewTest, AnyKeyEndsTheViewAndIsNotPassedOn) {
  Card card;
  card.surname.Assign("Novak");
  OpenCards({card});
  for (KeyCode k : {key::kEsc, key::kF2, key::kEnter, KeyCode{'a'}}) {
    SCOPED_TRACE(k);
    terminal.Press(k);
    ShowCard(console, app.file.cards, app.captions, 1);
    DrawListFrame(console, calendar, app.file);
    // One key is queued in each round, so an empty script means that the view itself read it,
    // whatever the key would do in the list.
    EXPECT_TRUE(terminal.scriptDone());
  }
}

TEST_F(CardViewTest, FromTheListItDrawsTheListScreenAgain) {
  Card card;
  card.surname.Assign("Novak");
  OpenCards({card});
  terminal.Press(key::kEsc);
  app.file.window.current = 1;
  // The command draws the list again by itself, so no frame is drawn here, unlike in the tests
  // that call the view directly.
  RunListCommand(app, key::kEnter, 1);
  EXPECT_TRUE(test::ShowsListFrame(screen())) << DumpScreen(screen());
  // Row 8 held the surname while the view was up.
  EXPECT_EQ(RowText(screen(), 8, 18, 78).find("Novak"), std::string::npos) << "the view is gone";
  // The text window must again be the inside of the list's frame, whose border runs in columns 1
  // and 48.
  EXPECT_EQ(console.windowLeft(), 2);
  EXPECT_EQ(console.windowTop(), 2);
  EXPECT_EQ(console.windowRight(), 47);
  EXPECT_EQ(console.windowBottom(), 22);
}

TEST_F(CardViewTest, FromTheSearchItDrawsTheResultScreenAgain) {
  Card card;
  card.surname.Assign("Novak");
  OpenCards({card});
  SearchState search;
  search.text.Assign("nov");
  search.fieldLabel.Assign(Cp852FromUtf8("příjmení"));
  // The only card is number 0 among the hits but position 1 for the view.
  search.hits = {0};
  terminal.Press(key::kEsc);

  ShowCard(console, app.file.cards, app.captions, 1);
  DrawResultFrame(console, calendar, app.file, search);

  EXPECT_EQ(RowText(screen(), 1, 1, 48), "╔" + Repeat("═", 8) + " Výsledek hledání: adresy.krt " + Repeat("═", 8) + "╗")
      << DumpScreen(screen());
  // Row 12 crosses the area the view had covered, so blanks here show that nothing of it is left
  // inside the frame.
  EXPECT_EQ(RowText(screen(), 12, 2, 47), std::string(46, ' ')) << "the frame's inside is cleared";
  EXPECT_EQ(RowForegrounds(screen(), 23, 1, 48), std::string(48, 'F'));
  EXPECT_EQ(RowBackgrounds(screen(), 23, 1, 48), std::string(48, '1'));
  EXPECT_EQ(RowText(screen(), 25, 1, 50), Padded(" ESC konec prohledávání   Enter zobrazit položku", 50));
  // The names of the keys stand out from what they do: " ESC" is 4 columns, " konec prohledávání"
  // 19 and "   Enter" 8.
  EXPECT_EQ(RowForegrounds(screen(), 25, 1, 31), std::string(4, '4') + std::string(19, 'F') + std::string(8, '4'));
  // The status panel behind it shows the search.
  EXPECT_EQ(RowText(screen(), 12, 51, 71), "  VYHLEDÁVÁNÍ zapnuto");
  EXPECT_EQ(console.windowLeft(), 2);
  EXPECT_EQ(console.windowTop(), 2);
  EXPECT_EQ(console.windowRight(), 47);
  EXPECT_EQ(console.windowBottom(), 22);
}

TEST_F(CardViewTest, AFailedReadEndsTheProgram) {
  Card card;
  card.surname.Assign("Novak");
  OpenCards({card});
  // Planted after the file is open, so it is the reading of the card that fails and not the
  // opening.
  fs.FailCall(FileCall::Read, 1, EIO, true);
  try {
    ShowCard(console, app.file.cards, app.captions, 1);
    DrawListFrame(console, calendar, app.file);
    // Reached only when nothing was thrown. FAIL returns from the test and throws nothing itself,
    // so the handler below does not catch it.
    FAIL() << "the view went on without its card";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.errorNumber(), EIO);
  }
  // The error must come before the view waits for a key; none is queued here.
  EXPECT_TRUE(terminal.screensAtKeys.empty()) << "no key was read";
}

}  // namespace
}  // namespace dorano
