// The card list's ways to move far: Home and End (and with Ctrl) on files of
// 1, 21, 22 and 10,000 cards and in the search result list, jumping by typed
// letters (with and without accents, across the one-second pause, with
// Backspace and without a match), and F1 opening the help at the list's
// section.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "browser/browser_fixture.h"
#include "platform/program_path.h"
#include "store/czech_compare.h"

namespace dorano {
namespace {

using test::KeyText;
using test::NamedCard;
using test::NumberedCards;
using test::RowText;

// Screen column of the scroll markers, read on screen rows 2 and 22, which are the first and the
// last of the 21 list rows.
constexpr int kMarkerColumn = 2;

// The tests expect ▲ in this cell while cards lie hidden above the first shown one and a space
// otherwise; MarkerDown's cell does the same with ▼ for cards hidden below.
std::string MarkerUp(const CellGrid& grid) { return RowText(grid, 2, kMarkerColumn, kMarkerColumn); }
std::string MarkerDown(const CellGrid& grid) { return RowText(grid, 22, kMarkerColumn, kMarkerColumn); }
// The card text on list row r.
std::string ListRow(const CellGrid& grid, int row, std::size_t length) {
  // List row 1 stands on screen row 2 and its text starts in column 5, so row 21 with length 10
  // reads screen row 22, columns 5 to 14. Callers pass the byte size of the expected UTF-8 text,
  // which equals the number of columns for unaccented keys such as "Karta 0001".
  return RowText(grid, row + 1, 5, 5 + static_cast<int>(length) - 1);
}

class ListJumpTest : public test::BrowserTest {
 protected:
  // The screen as it stood when key n of the script was read, counted from 1: AtKey(1) is the list
  // before any key, and the effect of key n shows in AtKey(n + 1). It counts whole keys, where
  // ScreenAtRead counts two reads for a key without a character.
  const CellGrid& AtKey(std::size_t n) const { return terminal.atKeys.at(n - 1); }
};

TEST_F(ListJumpTest, HomeAndEndPlaceTheWindowAsPagingWould) {
  // 21 cards just fill the list, 22 is the smallest file with a hidden card, and with one card
  // Home and End meet on the same row.
  for (const int count : {1, 21, 22, 10'000}) {
    SCOPED_TRACE(std::to_string(count) + " cards");
    test::ResetState(app);
    // The recording goes on from round to round; without this, AtKey(1) would still be the first
    // screen of the first file size.
    terminal.atKeys.clear();
    const std::vector<Card> cards = NumberedCards(count);
    WriteCards("karty.krt", cards);
    terminal.Press(key::kEnd).Press(key::kHome).Press(key::kCtrlEnd).Press(key::kCtrlHome).Press(key::kEsc);
    Browse("karty.krt");
    ASSERT_TRUE(terminal.scriptDone());
    const int shown = std::min(count, 21);
    const std::string first = KeyText(cards.front());
    // The card expected on list row 1 after End: with 22 cards 21 are shown, so it is cards[1],
    // the second one; with 21 or fewer it is the first card.
    const std::string lastShownFirst = KeyText(cards[static_cast<std::size_t>(count - shown)]);
    // Screens 2 and 4 follow End and Ctrl+End; below, 1, 3 and 5 are the opening list and the
    // screens after Home and Ctrl+Home.
    for (const std::size_t atEnd : {2, 4}) {
      const CellGrid& end = AtKey(atEnd);
      EXPECT_EQ(HighlightedListRows(end), std::vector<int>{shown}) << atEnd;
      EXPECT_EQ(ListRow(end, 1, lastShownFirst.size()), lastShownFirst);
      EXPECT_EQ(ListRow(end, shown, KeyText(cards.back()).size()), KeyText(cards.back()));
      EXPECT_EQ(MarkerUp(end), count > 21 ? "▲" : " ");
      EXPECT_EQ(MarkerDown(end), " ");
    }
    for (const std::size_t atHome : {1, 3, 5}) {
      const CellGrid& home = AtKey(atHome);
      EXPECT_EQ(HighlightedListRows(home), std::vector<int>{1}) << atHome;
      EXPECT_EQ(ListRow(home, 1, first.size()), first);
      EXPECT_EQ(MarkerUp(home), " ");
      EXPECT_EQ(MarkerDown(home), count > 21 ? "▼" : " ");
    }
    EXPECT_EQ(AtKey(3).cells, AtKey(1).cells);
  }
}

TEST_F(ListJumpTest, EndShowsWhatPagingDownToTheLastCardShows) {
  for (const int count : {22, 10'000}) {
    SCOPED_TRACE(std::to_string(count) + " cards");
    test::ResetState(app);
    terminal.atKeys.clear();
    WriteCards("karty.krt", NumberedCards(count));
    // The first PgDn goes from card 1 to the last shown row, card 21, and each later one moves up
    // to 20 cards on, so the rest is divided by 20 and rounded up. 22 cards give (1 + 19) / 20 + 1
    // = 2 presses; 10,000 give 9998 / 20 + 1 = 500.
    const int pages = (count - 21 + 19) / 20 + 1;
    for (int i = 0; i < pages; ++i) terminal.Press(key::kPgDn);
    terminal.Press(key::kHome).Press(key::kEnd).Press(key::kEsc);
    Browse("karty.krt");
    ASSERT_TRUE(terminal.scriptDone());
    // The number of the screen after the last PgDn, which is the one Home is read on; the next two
    // follow Home and End. With 22 cards these are screens 3, 4 and 5.
    const std::size_t paged = static_cast<std::size_t>(pages) + 1;
    EXPECT_EQ(app.file.window.current, count);
    EXPECT_EQ(AtKey(paged + 2).cells, AtKey(paged).cells);
    EXPECT_EQ(AtKey(paged + 1).cells, AtKey(1).cells);
  }
}

TEST_F(ListJumpTest, AnEmptyFileIgnoresHomeEndAndTyping) {
  WriteCards("karty.krt", {});
  terminal.Press(key::kEnd).Press(key::kHome).Type("a").Press(key::kEsc);
  Browse("karty.krt");
  EXPECT_EQ(app.file.window.current, 0);
  EXPECT_EQ(AtKey(2).cells, AtKey(1).cells);
  EXPECT_EQ(AtKey(4).cells, AtKey(1).cells);
  // The one bell is the letter's, which matches no card; End and Home stay silent.
  EXPECT_EQ(terminal.bells(), 1);
}

TEST_F(ListJumpTest, HomeAndEndInTheSearchResults) {
  WriteCards("karty.krt", NumberedCards(30));
  // Surnames containing "Karta": all 30 hits; End, Home, then End and Esc.
  terminal.Press(key::kF6).Press(key::kEnter).Type("karta").Press(key::kEnter);
  // The first Esc closes the result list and the second one the card list under it.
  terminal.Press(key::kEnd).Press(key::kHome).Press(key::kCtrlEnd).Press(key::kEsc).Press(key::kEsc);
  Browse("karty.krt");
  ASSERT_TRUE(terminal.scriptDone());
  // Reads: F6, the mode menu's Enter, 5 letters, Enter, then the result list.
  const CellGrid& end = AtKey(10);
  EXPECT_EQ(RowText(end, 1, 11, 26), "Výsledek hledání");
  EXPECT_EQ(HighlightedListRows(end), std::vector<int>{21});
  EXPECT_EQ(MarkerUp(end), "▲");
  EXPECT_EQ(MarkerDown(end), " ");
  const CellGrid& home = AtKey(11);
  EXPECT_EQ(HighlightedListRows(home), std::vector<int>{1});
  EXPECT_EQ(MarkerUp(home), " ");
  EXPECT_EQ(MarkerDown(home), "▼");
  // Ctrl+End left the highlight on hit 30, and the card list takes that card over as its selection
  // when the results close.
  EXPECT_EQ(app.file.window.current, 30);
}

// Writes one file for its tests, in the order Adam, Chalupa, Cibulka, Čermák, Novák, Nováková,
// Novotný, Nový and so on. The expected results lean on it: "nov" selects card 5, Novák, and one
// Down from the top reaches Chalupa. A surname added here can shift both.
class TypedJumpTest : public ListJumpTest {
 protected:
  TypedJumpTest() {
    std::vector<Card> cards;
    for (const char* surname :
         {"Novák", "Adam", "Čermák", "Cibulka", "Chalupa", "Nováková", "Nový", "Novotný", "Zeman", "Ďurka"})
      cards.push_back(NamedCard(surname, "Jan"));
    // std::stable_sort needs a comparison that is false for equal cards. Swapping the arguments
    // and negating gives that as long as CzechCompare answers true for equal keys.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const Card& a, const Card& b) { return !CzechCompare(CardKey(b), CardKey(a)); });
    WriteCards("karty.krt", cards);
    for (const Card& card : cards) order.push_back(Utf8FromCp852(card.surname.view()));
  }
  // The selection counts from 1 and the vector from 0. With nothing selected (0) the index wraps
  // to a huge value and at() throws.
  std::string Selected() const { return order.at(static_cast<std::size_t>(app.file.window.current - 1)); }

  std::vector<std::string> order;
};

TEST_F(TypedJumpTest, LettersTypedWithinASecondFindTheFirstMatchingSurname) {
  struct Case {
    const char* what;
    // Takes the terminal instead of a key list because pauses between the keys are part of a case.
    std::function<void(test::ScriptedTerminal&)> keys;
    const char* selected;
    int bells;
  } cases[] = {
      {"a plain prefix", [](auto& t) { t.Type("no"); }, "Novák", 0},
      {"accents typed", [](auto& t) { t.Type("nový"); }, "Nový", 0},
      {"accents left out", [](auto& t) { t.Type("novy"); }, "Nový", 0},
      {"capitals", [](auto& t) { t.Type("NOVO"); }, "Novotný", 0},
      {"an accented first letter", [](auto& t) { t.Type("če"); }, "Čermák", 0},
      {"a plain letter finds the accented one", [](auto& t) { t.Type("ce"); }, "Čermák", 0},
      {"CH is C and H", [](auto& t) { t.Type("ch"); }, "Chalupa", 0},
      {"D finds Ď after Ž", [](auto& t) { t.Type("du"); }, "Ďurka", 0},
      {"keys 900 ms apart still build one prefix",
       [](auto& t) { t.Type("n").After(900).Type("ov").After(900).Type("o"); }, "Novotný", 0},
      {"after a pause of more than a second a new prefix starts", [](auto& t) { t.Type("no").After(1100).Type("z"); },
       "Zeman", 0},
      {"without the pause the letter lengthens the prefix and finds nothing",
       [](auto& t) { t.Type("no").After(500).Type("z"); }, "Novák", 1},
      {"Backspace shortens the prefix", [](auto& t) { t.Type("novo").Press(key::kBackspace); }, "Novák", 0},
      {"Backspace then a letter", [](auto& t) { t.Type("novo").Press(key::kBackspace).Type("ý"); }, "Nový", 0},
      {"no match keeps the highlight and rings once", [](auto& t) { t.Press(key::kDown).Type("x"); }, "Chalupa", 1},
      {"a letter without a match does not enter the prefix", [](auto& t) { t.Type("nox").Type("vý"); }, "Nový", 1},
      {"Backspace without a prefix does nothing", [](auto& t) { t.Press(key::kDown).Press(key::kBackspace); },
       "Chalupa", 0},
      {"an arrow ends the typing and moves on", [](auto& t) { t.Type("nov").Press(key::kDown); }, "Nováková", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings the selection back to its start for each case; the file from the constructor can
    // stay, as typing and moving do not change it.
    test::ResetState(app);
    // The terminal's bell count runs on through all cases, so each one is measured from here.
    const int bellsBefore = terminal.bells();
    c.keys(terminal);
    // Two seconds outlast the prefix's one, so Esc is read when no typing is pending any more.
    terminal.After(2000).Press(key::kEsc);
    Browse("karty.krt");
    ASSERT_TRUE(terminal.scriptDone());
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(terminal.bells() - bellsBefore, c.bells);
  }
}

TEST_F(TypedJumpTest, ThePrefixStandsOnTheHintRowUntilASecondHasPassed) {
  // "n", "ov" 300 ms later, Backspace 500 ms after that; the prefix goes a
  // second later, before the Esc.
  terminal.Type("n").After(300).Type("ov").After(500).Press(key::kBackspace).After(1700).Press(key::kEsc);
  Browse("karty.krt");
  ASSERT_TRUE(terminal.scriptDone());
  // Taken from the opening screen, so the check at the end needs no copy of the hint bar's text.
  const std::string hints = RowText(AtKey(1), 25, 1, 80);
  EXPECT_EQ(RowText(AtKey(2), 25, 1, 80), " Příjmení začíná na n" + std::string(59, ' '));
  const CellGrid& afterNov = AtKey(4);
  EXPECT_EQ(RowText(afterNov, 25, 1, 80), " Příjmení začíná na nov" + std::string(57, ' '));
  // The label in the hint bar's red, the prefix in its white, on black.
  EXPECT_EQ(test::RowForegrounds(afterNov, 25, 1, 23), std::string(19, '4') + "FFFF");
  EXPECT_EQ(test::RowBackgrounds(afterNov, 25, 1, 80), std::string(80, '0'));
  EXPECT_EQ(HighlightedListRows(afterNov), std::vector<int>{5});
  // Backspace left "no"; a second later the list's own hint bar is back and
  // every row but the list's is as it was before the typing.
  EXPECT_EQ(RowText(terminal.atDelays.at(terminal.atDelays.size() - 2), 25, 1, 22), " Příjmení začíná na no");
  const CellGrid& back = AtKey(5);
  EXPECT_EQ(RowText(back, 25, 1, 80), hints);
  // The highlight has moved from row 1 to row 5, so the list rows are copied from the later screen
  // at full width. The comparison then covers the title row and the rows below the list, down to
  // the hint bar.
  CellGrid expected = AtKey(1);
  for (int column = 1; column <= 80; ++column)
    for (int row = 2; row <= 22; ++row) expected.at(column, row) = back.at(column, row);
  EXPECT_EQ(back.cells, expected.cells);
  EXPECT_EQ(Selected(), "Novák");
}

#if defined(DORANO_BUILT_HELP_FILE)
// F1 in the list starts at the list's section of the real help; Home there
// goes to the first page.
TEST_F(TypedJumpTest, HelpFromTheListOpensAtTheListsSection) {
  // The viewer looks for the help beside the program; pointing it at the built file's folder gives
  // the real text instead of the error box.
  app.programDirectory = ProgramDirectoryOf(DORANO_BUILT_HELP_FILE);
  terminal.Press(key::kF1).Press(key::kHome).Press(key::kEsc).Press(key::kEsc);
  Browse("karty.krt");
  ASSERT_TRUE(terminal.scriptDone());
  EXPECT_EQ(RowText(AtKey(2), 3, 3, 15), " SEZNAM KARET");
  EXPECT_EQ(RowText(AtKey(3), 3, 3, 50).find("DORANO - NÁPOVĚDA") != std::string::npos, true);
}
#endif

}  // namespace
}  // namespace dorano
