#include "editing/search.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editing/editing_fixture.h"
#include "editing/search_scan.h"
#include "platform/fatal_error.h"
#include "platform/signals.h"
#include "store/card_file_operations.h"
#include "support/screen_dump.h"
#include "text/cp852.h"
#include "text/czech_text.h"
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

// "A01", "A02", ...: cards that all contain "a".
std::vector<Card> NumberedCards(int count) {
  std::vector<Card> cards;
  for (int i = 1; i <= count; ++i) {
    const std::string number = std::to_string(i);
    const std::string zeros(2 - std::min<std::size_t>(2, number.size()), '0');
    cards.push_back(CardOf({"A" + zeros + number}));
  }
  return cards;
}

class SearchTest : public test::EditingFixture {
 protected:
  // Chooses the mode (by Downs from the first line) and types the text.
  void QueueSearch(SearchMode mode, std::string_view utf8) {
    // A mode's value is its line in the menu, counted from 1, and the menu opens on the first
    // line. Surname therefore needs no Down.
    for (int down = 1; down < static_cast<int>(mode); ++down) terminal.Press(key::kDown);
    terminal.Press(key::kEnter).Type(utf8).Press(key::kEnter);
  }
  // Scans the open file for text (UTF-8) into hits.
  bool Scan(SearchMode mode, std::string_view utf8) {
    // This goes round the screens and scans the open file directly. No value means that the scan
    // gave up; hits is then emptied, so nothing of an earlier scan remains in it.
    std::optional<std::vector<int32_t>> found = ScanCardFile(app.file.cards, mode, Cp852FromUtf8(utf8));
    hits = found.value_or(std::vector<int32_t>());
    return found.has_value();
  }
  int HitCount() const { return static_cast<int>(hits.size()); }
  std::vector<int32_t> Hits() const { return hits; }

  std::vector<int32_t> hits;
};

TEST_F(SearchTest, MenuAndTextInputScreens) {
  OpenCardFile({CardOf({"Novák"})});
  terminal.Press(key::kDown).Press(key::kUp).Press(key::kUp).Press(key::kEnter).Type("ab").Press(key::kEsc);
  SearchCards(app);

  const CellGrid& menu = terminal.screensAtKeys.at(0);
  EXPECT_EQ(RowText(menu, 5, 24, 40), "╔" + Bar(15) + "╗");
  EXPECT_EQ(RowText(menu, 6, 24, 40), "║ Hledat podle: ║");
  EXPECT_EQ(RowForegrounds(menu, 6, 25, 38), std::string(14, '3'));
  const std::string lines[] = {"  Příjmení     ", "  Jména        ", "  Ulice        ", "  Města        ",
                               " -fulltextově- "};
  for (int line = 0; line < 5; ++line) {
    EXPECT_EQ(RowText(menu, 8 + line, 24, 40), "║" + lines[line] + "║") << line;
    EXPECT_EQ(RowForegrounds(menu, 8 + line, 25, 39), std::string(15, 'F')) << line;
    EXPECT_EQ(RowBackgrounds(menu, 8 + line, 25, 39), std::string(15, line == 0 ? '6' : '1')) << line;
  }
  EXPECT_EQ(RowText(menu, 14, 24, 40), "╚" + Bar(15) + "╝");
  EXPECT_EQ(RowText(menu, 25), Padded(" ↑/↓ pohyb  Enter potvrzení   Esc storno", 80));
  // Down selects the second line; Up twice from there wraps to the last.
  EXPECT_EQ(RowBackgrounds(terminal.screensAtKeys.at(2), 9, 25, 25), "6");
  EXPECT_EQ(RowBackgrounds(terminal.screensAtKeys.at(6), 12, 25, 25), "6");
  EXPECT_EQ(RowBackgrounds(terminal.screensAtKeys.at(6), 8, 25, 25), "1");

  const CellGrid& input = ScreenAtLastKey();
  EXPECT_EQ(RowText(input, 5, 6, 75), "╔" + Bar(68) + "╗");
  EXPECT_EQ(RowText(input, 6, 6, 75), "║ Vložte hledaný řetězec:  ab" + std::string(39, ' ') + " ║");
  EXPECT_EQ(RowBackgrounds(input, 6, 7, 74), std::string(25, '1') + std::string(42, '2') + "1");
  EXPECT_EQ(RowForegrounds(input, 6, 33, 34), "EE");
  EXPECT_EQ(RowText(input, 25), Padded(" Enter potvrzení   Esc storno", 80));

  // Esc in the text input leaves without a scan.
  EXPECT_EQ(HitCount(), 0);
  EXPECT_EQ(fs.calls(FileCall::Read), 0);
}

TEST_F(SearchTest, EscInTheMenuLeavesEscInLastKey) {
  OpenCardFile({CardOf({"Novák"})});
  terminal.Press(key::kDown).Press(key::kEsc);
  SearchCards(app);
  EXPECT_EQ(fs.calls(FileCall::Read), 0);
}

TEST_F(SearchTest, SurnamesContainingNovInAnyCaseAndTheResultScreen) {
  // Three of the five match: "Ivanová" has nov inside, "Nowak" lacks it, and the last card has it
  // in the first name, which this mode does not search. The hits are records 0, 1 and 3.
  OpenCardFile({CardOf({"Ivanová", "Jana"}), CardOf({"Novák", "Jan"}), CardOf({"Nowak", "Piotr"}),
                CardOf({"NOVOTNÝ", "KAREL"}), CardOf({"Procházka", "Nováček"})});
  QueueSearch(SearchMode::Surname, "nov");
  terminal.Press(key::kDown).Press(key::kDown).Press(key::kEsc);
  SearchCards(app);

  // The search box of the result screen, at its first key.
  const CellGrid& result = terminal.screensAtKeys.at(5);
  EXPECT_EQ(RowText(result, 14, 52, 54), "nov");
  EXPECT_EQ(RowText(result, 16, 51, 73), "Hledáno podle: příjmení");
  EXPECT_EQ(RowText(result, 17, 51, 69), "Nalezeno položek: 3");
  // The third hit was highlighted: the card list goes on with record 4.
  EXPECT_EQ(app.file.window.current, 4);

  const CellGrid& first = terminal.screensAtKeys.at(terminal.screensAtKeys.size() - 5);
  EXPECT_EQ(RowText(first, 1, 1, 48), "╔" + Bar(8) + " Výsledek hledání: karty.krt " + Bar(9) + "╗");
  EXPECT_EQ(RowText(first, 2, 1, 48), "║   " + Padded("Ivanová Jana", 41) + "  ║");
  EXPECT_EQ(RowText(first, 3, 1, 48), "║   " + Padded("Novák Jan", 41) + "  ║");
  EXPECT_EQ(RowText(first, 4, 1, 48), "║   " + Padded("NOVOTNÝ KAREL", 41) + "  ║");
  EXPECT_EQ(RowText(first, 5, 1, 48), "║" + std::string(46, ' ') + "║");
  // The highlight covers columns 4 to 46. Column 2 stays blue, as the scroll markers stand there.
  EXPECT_EQ(RowBackgrounds(first, 2, 2, 47), "11" + std::string(43, '6') + "1");
  EXPECT_EQ(RowForegrounds(first, 2, 4, 46), std::string(43, 'F'));
  EXPECT_EQ(RowBackgrounds(first, 3, 2, 47), std::string(46, '1'));
  EXPECT_EQ(RowText(first, 25), Padded(" ESC konec prohledávání   Enter zobrazit položku", 80));
  // The status panel shows the search while the result list is on.
  EXPECT_EQ(RowText(first, 12, 51, 71), "  VYHLEDÁVÁNÍ zapnuto");
  EXPECT_EQ(RowText(first, 14, 52, 54), "nov");
  EXPECT_EQ(RowText(first, 16, 51, 73), "Hledáno podle: příjmení");
  EXPECT_EQ(RowText(first, 17, 51, 69), "Nalezeno položek: 3");

  const CellGrid& last = ScreenAtLastKey();
  EXPECT_EQ(RowBackgrounds(last, 2, 4, 4), "1");
  EXPECT_EQ(RowBackgrounds(last, 4, 4, 4), "6");
}

TEST_F(SearchTest, WhatMatches) {
  // A mode must look at its own field: jan is a first name and not found among the surnames, and
  // nov is not found in the city. Full text goes through the fields one at a time.
  const Card card =
      CardOf({"Novák", "Jan", "Dlouhá 5", "Brno", "60200", "602 111", "", "jan@seznam.cz", "", "", "", "Řehoř"});
  struct Case {
    SearchMode mode;
    std::string text;
    bool matches;
  } cases[] = {
      {SearchMode::Surname, "NOVÁK", true},
      {SearchMode::Surname, "ovák", true},
      {SearchMode::Surname, "novak", false},  // an accent is a letter of its own
      {SearchMode::Surname, "jan", false},
      {SearchMode::FirstName, "JA", true},
      {SearchMode::Street, "UHÁ 5", true},
      {SearchMode::City, "brn", true},
      {SearchMode::City, "nov", false},
      {SearchMode::FullText, "seznam", true},
      {SearchMode::FullText, "řEHOŘ", true},
      {SearchMode::FullText, "602 1", true},
      // The surname's end and the first name's start are not one text.
      {SearchMode::FullText, "ák jan", false},
      {SearchMode::FullText, "ákjan", false},
      {SearchMode::FullText, "", false},
      {SearchMode::Surname, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordMatches(EncodeCard(card), SearchedPlaces(c.mode), SearchPattern(Cp852FromUtf8(c.text))), c.matches)
        << static_cast<int>(c.mode) << " " << c.text;
  }
}

TEST(SearchPattern, FindsWhatTheUpperCasedFieldHolds) {
  // Fields and texts over a few letters in both cases, so that matches,
  // near misses and repeated letters are frequent; the pattern must agree
  // with looking for the upper-cased text in the upper-cased field.
  const std::string letters = Cp852FromUtf8("aAáÁbčČ ňŇ");
  // The fixed seed gives the same fields and texts in each run, so a failure can be repeated.
  std::mt19937 random(852);
  const auto randomText = [&](std::size_t maxLength) {
    std::string text(random() % (maxLength + 1), ' ');
    for (char& c : text) c = letters[random() % letters.size()];
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string field = randomText(12);
    const std::string text = randomText(4);
    // The empty text has to be excluded by hand, because find would report it at position 0 of any
    // field while a pattern made from it finds nothing.
    const bool expected = !text.empty() && CzechUpperString(field).find(CzechUpperString(text)) != std::string::npos;
    ASSERT_EQ(SearchPattern(text).FoundIn(field), expected) << Utf8FromCp852(text) << " in " << Utf8FromCp852(field);
  }
}

TEST_F(SearchTest, FullTextCountsEachCardOnce) {
  OpenCardFile({CardOf({"Brno", "", "", "Brno"}), CardOf({"Dvořák", "", "", "", "", "602 111"}), CardOf({"Horák"}),
                CardOf({"Jelínek", "", "", "", "", "", "", "x602@mail.cz"})});
  // "602" stands in a phone number and in an e-mail address, and both count. "brno" is the surname
  // and also the city of record 0, which must still be one hit.
  struct Case {
    std::string text;
    std::vector<int32_t> hits;
  } cases[] = {{"602", {1, 3}}, {"brno", {0}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Scan(SearchMode::FullText, c.text));
    EXPECT_EQ(Hits(), c.hits) << c.text;
  }
}

TEST_F(SearchTest, NothingFoundShowsTheBoxForTwoSeconds) {
  // An empty text is no request for all cards: it ends in the same box as a text that nothing
  // holds.
  for (const std::string text : {"", "xyz"}) {
    OpenCardFile({CardOf({"Novák", "", "", "Praha"})});
    app.file.window.current = 1;
    const uint64_t start = terminal.now();
    QueueSearch(SearchMode::City, text);
    SearchCards(app);
    // With no key left the pause runs its full length. The box stays the last screen the terminal
    // showed; what is drawn after it is found in console.grid().
    EXPECT_EQ(terminal.now() - start, 2000u) << text;
    // The box as the pause showed it.
    const CellGrid& box = terminal.presented();
    EXPECT_EQ(RowText(box, 7, 29, 52), "╔" + Bar(22) + "╗") << text;
    EXPECT_EQ(RowText(box, 8, 29, 52), "║   Nenalezeno!        ║") << text;
    EXPECT_EQ(RowForegrounds(box, 8, 30, 43), std::string(14, 'E')) << text;
    EXPECT_EQ(RowBackgrounds(box, 8, 29, 52), std::string(24, '4')) << text;
    EXPECT_EQ(app.file.window.current, 1) << text;
    // Then the card list's screen again.
    EXPECT_EQ(RowText(console.grid(), 1, 1, 48), "╔" + Bar(9) + " Seznam položek: karty.krt " + Bar(10) + "╗");
  }
}

TEST_F(SearchTest, AKeyEndsTheNothingFoundPauseAndIsConsumed) {
  OpenCardFile({CardOf({"Novák"})});
  QueueSearch(SearchMode::Surname, "xyz");
  // The Esc comes 500 ms into the pause and cuts its 2000 ms short. The finished script shows that
  // the key was taken and not left for the card list.
  terminal.After(500).Press(key::kEsc);
  SearchCards(app);
  EXPECT_EQ(terminal.now(), 500u);
  EXPECT_TRUE(terminal.scriptDone());
}

TEST_F(SearchTest, ScrollMarkersWith21And22Hits) {
  // The window has 21 lines, on rows 2 to 22, and the markers belong to the first and the last of
  // them.
  constexpr int kMarkerRow1 = 2, kMarkerRow21 = 22;
  // 21 hits fit the window: no marker.
  OpenCardFile(NumberedCards(21));
  QueueSearch(SearchMode::Surname, "a");
  for (int down = 0; down < 20; ++down) terminal.Press(key::kDown);
  terminal.Press(key::kEsc);
  SearchCards(app);
  // The first screen of the result list and the last one must both be without markers, hence one
  // loop over the two. Index 3 comes after Enter, a and Enter.
  for (const CellGrid* grid :
       std::initializer_list<const CellGrid*>{&terminal.screensAtKeys.at(3), &ScreenAtLastKey()}) {
    EXPECT_EQ(RowText(*grid, kMarkerRow1, 2, 2), " ");
    EXPECT_EQ(RowText(*grid, kMarkerRow21, 2, 2), " ");
    EXPECT_EQ(RowText(*grid, kMarkerRow21, 3, 7), "  A21");
  }
  EXPECT_EQ(app.file.window.current, 21);

  // 22 hits: ▼ until the cursor reaches the 22nd, then ▲ and lines 2 to 22.
  terminal.screensAtKeys.clear();
  OpenCardFile(NumberedCards(22));
  QueueSearch(SearchMode::Surname, "a");
  for (int down = 0; down < 21; ++down) terminal.Press(key::kDown);
  terminal.Press(key::kEsc);
  SearchCards(app);
  const CellGrid& atStart = terminal.screensAtKeys.at(3);
  EXPECT_EQ(RowText(atStart, kMarkerRow1, 2, 2), " ");
  EXPECT_EQ(RowText(atStart, kMarkerRow21, 2, 4), "▼  ");
  EXPECT_EQ(RowForegrounds(atStart, kMarkerRow21, 2, 2), "A");
  // The last Down takes two bytes and Esc one, so the third screen from the end is the one before
  // that Down, with the highlight on hit 21 and one hit still below the window.
  const CellGrid& onThe21st = terminal.screensAtKeys.at(terminal.screensAtKeys.size() - 3);
  EXPECT_EQ(RowText(onThe21st, kMarkerRow21, 2, 7), "▼  A21");
  const CellGrid& onThe22nd = ScreenAtLastKey();
  EXPECT_EQ(RowText(onThe22nd, kMarkerRow1, 2, 7), "▲  A02");
  EXPECT_EQ(RowForegrounds(onThe22nd, kMarkerRow1, 2, 2), "A");
  EXPECT_EQ(RowText(onThe22nd, kMarkerRow21, 2, 7), "   A22");
  EXPECT_EQ(RowBackgrounds(onThe22nd, kMarkerRow21, 4, 4), "6");
  EXPECT_EQ(app.file.window.current, 22);
  // All cards match, so hits and cards have the same numbers here: the card list goes on at card
  // 22 with cards 2 to 22 in its window.
  EXPECT_EQ(app.file.window.top, 2);
  EXPECT_EQ(app.file.window.bottom, 22);
}

TEST_F(SearchTest, EscAfterTheFifthHitSelectsItsCard) {
  std::vector<Card> cards;
  cards.reserve(12);
  // Records 1, 3, 5, 7, 9 and 11 are hits. The highlight starts on the first, so four Downs bring
  // it to record 9.
  for (int i = 0; i < 12; ++i) cards.push_back(CardOf({i % 2 ? "Hit" : "Miss"}));
  OpenCardFile(cards);
  app.file.window.current = 1;
  QueueSearch(SearchMode::Surname, "hit");
  for (int down = 0; down < 4; ++down) terminal.Press(key::kDown);
  terminal.Press(key::kEsc);
  SearchCards(app);
  EXPECT_NE(RowText(terminal.screensAtKeys.at(5), 17, 51, 79).find("Nalezeno položek: 6"), std::string::npos);
  // The fifth hit is record 9 (0-based), the tenth card.
  EXPECT_EQ(app.file.window.current, 10);
}

TEST_F(SearchTest, ViewCopyAndExportTakeTheHighlightedHitsCard) {
  const std::vector<Card> cards = {CardOf({"Adam"}), CardOf({"Novák", "Jan"}), CardOf({"Horák"}),
                                   CardOf({"Nováková", "Eva"}), CardOf({"Zeman"})};
  OpenCardFile(cards);
  QueueSearch(SearchMode::Surname, "nov");
  // Down goes to the second hit, which is record 3 and card 4. Enter shows that card and x closes
  // the view.
  terminal.Press(key::kDown).Press(key::kEnter).Press('x');
  // The copy shows its box for half a second; the next key comes later.
  terminal.Press(key::kCtrlC).After(1000).Press(key::kCtrlP).Type("vypis").Press(key::kEnter);
  terminal.Press(key::kEsc);
  SearchCards(app);

  // Counted from the end, Esc is 1, the Enter after the file name 2, its five letters 3 to 7,
  // Ctrl+P 8, Ctrl+C 9 and x 10. A screen is taken before its key acts: 10 shows the view, 9 the
  // list after the view, 8 the list after the copy and 1 the list after the export. The written
  // return type keeps the result a reference; otherwise each call would copy the grid.
  const auto screenAtRead = [this](std::size_t fromEnd) -> const CellGrid& {
    return terminal.screensAtKeys.at(terminal.screensAtKeys.size() - fromEnd);
  };
  // Each screen at the key after a command: the view of card 4, then the
  // result screen drawn again after the view, the copy and the export.
  const CellGrid& view = screenAtRead(10);
  EXPECT_EQ(RowText(view, 21, 54, 68), "Položka č.: 4/5");
  EXPECT_EQ(RowText(view, 8, 36, 43), "Nováková");
  for (const std::size_t fromEnd : {9, 8, 1}) {
    const CellGrid& list = screenAtRead(fromEnd);
    EXPECT_EQ(RowText(list, 1, 1, 48), "╔" + Bar(8) + " Výsledek hledání: karty.krt " + Bar(9) + "╗") << fromEnd;
    EXPECT_EQ(RowText(list, 3, 5, 12), "Nováková") << fromEnd;
    EXPECT_EQ(RowBackgrounds(list, 3, 4, 4), "6") << fromEnd;
  }
  EXPECT_TRUE(app.clipboard.has_value());
  EXPECT_EQ(app.clipboard.value_or(Card{}), cards[3]);
  // The export adds .txt to the typed name and writes CP852, so the text looked for is a _cp
  // literal.
  EXPECT_NE(dir.Read("vypis.txt").find("Karta číslo: 4 / 5"_cp), std::string::npos);
  EXPECT_EQ(app.file.window.current, 4);
}

// A card file made elsewhere may hold more records than a 16-bit number
// counts: the hit past record 65,535 must stay itself, not the card 65,536
// records before it.
TEST_F(SearchTest, AHitPastRecord65535IsViewedCopiedAndExportedAsItself) {
  // The hit is record 69,999 counted from 0. Cut to 16 bits this would be 4,463, an empty record,
  // and the checks below would see an empty card.
  constexpr int32_t kRecords = 70000;
  const Card hit = CardOf({"Zvláštní", "Hana"});
  // A sparse file: empty records (all zero bytes) and the one card near its end.
  {
    const std::string path = dir.path() + "/karty.krt";
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Growing the file fills it with zeros that need not take disk space. The offsets are computed
    // in off_t, so the product has its width.
    ASSERT_EQ(::ftruncate(fd, off_t{kRecords} * kCardSize), 0);
    const std::string record = test::FileBytes({hit});
    ASSERT_EQ(::pwrite(fd, record.data(), record.size(), off_t{kRecords - 1} * kCardSize),
              static_cast<ssize_t>(record.size()));
    ASSERT_EQ(::close(fd), 0);
  }
  // The file is opened directly, since OpenCardFile would write its own records over it.
  ASSERT_EQ(app.file.cards.Open(fs, "karty.krt", OpenMode::ReadWrite), 0);
  QueueSearch(SearchMode::Surname, "zvl");
  terminal.Press(key::kEnter).Press('x');
  terminal.Press(key::kCtrlC).After(1000).Press(key::kCtrlP).Type("vypis").Press(key::kEnter);
  terminal.Press(key::kEsc);
  SearchCards(app);

  EXPECT_NE(RowText(terminal.screensAtKeys.at(5), 17, 51, 79).find("Nalezeno položek: 1"), std::string::npos);
  const CellGrid& view = terminal.screensAtKeys.at(terminal.screensAtKeys.size() - 10);
  EXPECT_EQ(RowText(view, 21, 54, 76), "Položka č.: 70000/70000");
  EXPECT_EQ(RowText(view, 8, 36, 43), "Zvláštní");
  EXPECT_EQ(app.clipboard.value_or(Card{}), hit);
  const std::string exported = dir.Read("vypis.txt");
  EXPECT_NE(exported.find("Karta číslo: 70000 / 70000"_cp), std::string::npos);
  EXPECT_NE(exported.find("Zvláštní"_cp), std::string::npos);
  EXPECT_EQ(app.file.window.current, kRecords);
}

TEST_F(SearchTest, HelpInTheResultListRedrawsTheResultScreen) {
  OpenCardFile({CardOf({"Novák"}), CardOf({"Nováková"})});
  QueueSearch(SearchMode::Surname, "nov");
  // The help file is missing: its error box waits for a key.
  terminal.Press(key::kDown).Press(key::kF1).Press('x').After(5000).Press(key::kEsc);
  SearchCards(app);
  const CellGrid& afterHelp = ScreenAtLastKey();
  EXPECT_EQ(RowText(afterHelp, 1, 1, 48), "╔" + Bar(8) + " Výsledek hledání: karty.krt " + Bar(9) + "╗");
  EXPECT_EQ(RowText(afterHelp, 3, 1, 48), "║   " + Padded("Nováková", 41) + "  ║");
  // The highlight has to return to the second hit and not to the top of the list, because the Esc
  // that follows passes it on as card 2.
  EXPECT_EQ(RowBackgrounds(afterHelp, 3, 4, 4), "6");
  EXPECT_EQ(RowText(afterHelp, 25, 1, 4), " ESC");
  EXPECT_EQ(app.file.window.current, 2);
}

TEST_F(SearchTest, AnUnreadableCardEndsTheSearchQuietly) {
  OpenCardFile({CardOf({"Novák"}), CardOf({"Nováková"}), CardOf({"Novotný"})});
  fs.FailCall(FileCall::Read, 2, EIO);
  // A read error gives no partial list, unlike the incomplete record at the end of a file, which
  // leaves the hits before it in view.
  QueueSearch(SearchMode::Surname, "nov");
  // No result list and no box follow: the script holds no more keys.
  SearchCards(app);
  fs.ClearFailures();
  // No pause either: the virtual clock never moved.
  EXPECT_EQ(terminal.now(), 0u);
  EXPECT_TRUE(terminal.scriptDone());
}

// The piece shorter than a record that ends a damaged file is no card: the
// search covers the whole records before it and shows their hits.
TEST_F(SearchTest, APartialTailLeavesTheWholeCardsHitsShown) {
  std::vector<Card> cards = NumberedCards(5);
  // The 100 bytes behind the last card are the very letter the search looks for, so taking them
  // for a card could add a sixth hit.
  OpenCardFile(cards, std::string(100, 'a'));
  QueueSearch(SearchMode::Surname, "a");
  terminal.Press(key::kDown).Press(key::kEsc);
  SearchCards(app);
  EXPECT_EQ(app.file.window.current, 2);
  // The second screen from the end lies between the two bytes of Down, before that key acted.
  const CellGrid& shown = terminal.screensAtKeys.at(terminal.screensAtKeys.size() - 2);
  EXPECT_EQ(RowText(shown, 1, 1, 48), "╔" + Bar(8) + " Výsledek hledání: karty.krt " + Bar(9) + "╗");
  EXPECT_EQ(RowText(shown, 6, 1, 48), "║   " + Padded("A05", 41) + "  ║");
  EXPECT_EQ(RowText(shown, 17, 51, 69), "Nalezeno položek: 5");
  ASSERT_TRUE(Scan(SearchMode::Surname, "a"));
  EXPECT_EQ(Hits(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(SearchTest, OtherFileFailuresStillEndTheProgram) {
  OpenCardFile({CardOf({"Novák"})});
  // A failing Size call is treated unlike a failing read: it leaves SearchCards as an exception.
  fs.FailCall(FileCall::Size, 1, EIO, true);
  QueueSearch(SearchMode::Surname, "nov");
  EXPECT_THROW(SearchCards(app), FatalError);
}

TEST_F(SearchTest, TheScanFindsHitsAcrossTheWholeFileAndKeepsTheLastCardRead) {
  std::vector<Card> cards(600, CardOf({"Miss"}));
  // The hits stand at both ends of the file and on both sides of records 256 and 512, where a scan
  // in blocks of 256 cards would pass from one block to the next. A hit lost or counted twice
  // there changes the list.
  for (const std::size_t hit : {0, 255, 256, 511, 512, 599}) cards[hit] = CardOf({"Hit", std::to_string(hit)});
  cards[599].email.Assign("last@card.cz");
  OpenCardFile(cards);
  ASSERT_TRUE(Scan(SearchMode::Surname, "hit"));
  EXPECT_EQ(Hits(), (std::vector<int32_t>{0, 255, 256, 511, 512, 599}));
}

TEST_F(SearchTest, TheScanReadsTheFileWithItsStagedChanges) {
  OpenCardFile({CardOf({"Hit", "1"}), CardOf({"Miss"}), CardOf({"Hit", "3"})});
  // After the removal the order is Miss, Hit 3, and the insertion at 2 puts the new card behind
  // them. The hits are therefore 1 and 2, while the cards as first written had them at 0 and 2.
  app.file.cards.StageRemove(0);
  app.file.cards.StageInsert(2, CardOf({"Hit", "new"}));
  ASSERT_TRUE(Scan(SearchMode::Surname, "hit"));
  EXPECT_EQ(Hits(), (std::vector<int32_t>{1, 2}));
}

TEST_F(SearchTest, TheScanCollectsAtMost10000Hits) {
  OpenCardFile(std::vector<Card>(kMaxCards + 1, CardOf({"Novák"})));
  ASSERT_TRUE(Scan(SearchMode::Surname, "nov"));
  EXPECT_EQ(HitCount(), kMaxCards);
  // The last of the 10,000 hits is record 9,999. The card after it matches as well but is left out
  // of the hits, while Count still includes it.
  EXPECT_EQ(hits.back(), kMaxCards - 1);
  EXPECT_EQ(app.file.cards.Count(), kMaxCards + 1);
  // It stopped there, before the partial record that ends the file.
  dir.Write("karty.krt", dir.Read("karty.krt") + "xx");
  EXPECT_TRUE(Scan(SearchMode::Surname, "nov"));
  EXPECT_EQ(HitCount(), kMaxCards);
}

// A hang-up or a termination that arrives while the scan runs ends it, as it
// would end a key wait, and no later than the next record; the program's
// entry then gives the terminal back and exits with 128 + the signal.
TEST_F(SearchTest, AnEndingSignalEndsTheScan) {
  OpenCardFile(std::vector<Card>(300, CardOf({"Novák"})));
  for (const int signalNumber : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    SignalWatch watch;
    ASSERT_TRUE(Scan(SearchMode::FullText, "nov"));
    EXPECT_EQ(HitCount(), 300) << "nothing recorded, nothing ended";
    ASSERT_EQ(raise(signalNumber), 0);
    try {
      Scan(SearchMode::FullText, "nov");
      ADD_FAILURE() << "the scan ran to its end";
    } catch (const SignalTermination& ended) {
      EXPECT_EQ(ended.signalNumber(), signalNumber);
    }
  }
  // Only while the signals are watched: without the watch nothing is recorded.
  EXPECT_TRUE(Scan(SearchMode::FullText, "nov"));
}

// Where the test's folder cannot hold a sparse file of the size wanted: the
// real file's records, then zeros up to that size.
class InflatedFileSystem : public PosixFileSystem {
 public:
  explicit InflatedFileSystem(uint64_t size) : size_(size) {}
  int Open(const std::string& path, OpenMode mode, std::unique_ptr<OpenFile>& file) override {
    // A failed open returns before anything is wrapped. Otherwise the wrapper takes over the real
    // file and is handed back in its place.
    if (const int error = PosixFileSystem::Open(path, mode, file)) return error;
    file = std::make_unique<InflatedFile>(std::move(file), size_);
    return 0;
  }

 private:
  class InflatedFile : public OpenFile {
   public:
    InflatedFile(std::unique_ptr<OpenFile> real, uint64_t size) : real_(std::move(real)), size_(size) {}
    int ReadAt(uint64_t offset, std::span<uint8_t> data, std::size_t& count) override {
      if (const int error = real_->ReadAt(offset, data, count)) return error;
      // The read ends at the buffer's end or at the pretended size, whichever comes first, but not
      // before offset, so that a read past the size yields 0 bytes. With size 1000, offset 900,
      // room for 200 and 950 real bytes, the real file gives 50, end is 1000, the memset clears 50
      // more and count becomes 100. The real file may not be larger than the pretended size, or
      // the length to clear would fall below zero.
      const uint64_t end = std::max<uint64_t>(std::min<uint64_t>(offset + data.size(), size_), offset);
      std::memset(data.data() + count, 0, static_cast<std::size_t>(end - offset) - count);
      count = static_cast<std::size_t>(end - offset);
      return 0;
    }
    int WriteAt(uint64_t offset, std::span<const uint8_t> data) override { return real_->WriteAt(offset, data); }
    int Size(uint64_t& size) override {
      size = size_;
      return 0;
    }
    int Status(FileStatus& status) override { return real_->Status(status); }
    int Truncate(uint64_t size) override { return real_->Truncate(size); }
    int Sync() override { return real_->Sync(); }
    int SetMode(uint32_t mode) override { return real_->SetMode(mode); }
    int SetOwner(uint32_t user, uint32_t group) override { return real_->SetOwner(user, group); }
    int TryLock() override { return real_->TryLock(); }
    int Close() override { return real_->Close(); }

   private:
    std::unique_ptr<OpenFile> real_;
    uint64_t size_;
  };
  uint64_t size_;
};

// A sparse file of 812 GB, past 2^31 records and ending in a partial one,
// that holds hits at its start and past record 65,535.
TEST_F(SearchTest, AFileOfMoreThan2To31RecordsIsCountedAndSearchedWithoutOverflow) {
  constexpr uint64_t kSize = 812'000'000'000 + 100;
  dir.Write("karty.krt", "");
  const int fd = ::open("karty.krt", O_RDWR);
  ASSERT_GE(fd, 0);
  std::vector<int32_t> expected;
  // Writes count hits from record first on and notes their numbers in expected. A failed ASSERT
  // leaves just the lambda.
  const auto writeHits = [&](int32_t first, int32_t count) {
    const std::string bytes = test::FileBytes(std::vector<Card>(static_cast<std::size_t>(count), CardOf({"Hit"})));
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(first) * kCardSize),
              static_cast<ssize_t>(bytes.size()));
    for (int32_t i = 0; i < count; ++i) expected.push_back(first + i);
  };
  // The two groups make kMaxCards hits together, records 0 to 4,999 and 70,000 to 74,999. The scan
  // stops at that number, so it does not go on through the rest of the 812 GB.
  writeHits(0, kMaxCards / 2);
  writeHits(70'000, kMaxCards / 2);
  // Where the file system refuses this size, the file keeps its written cards and
  // InflatedFileSystem supplies the rest as zeros.
  const bool sparse = ::ftruncate(fd, static_cast<off_t>(kSize)) == 0;
  ::close(fd);
  InflatedFileSystem inflated(kSize);
  // The cast gives both branches the type FileSystem, so files refers to one of the two objects
  // without a copy.
  FileSystem& files = sparse ? static_cast<FileSystem&>(posix) : inflated;
  if (!sparse) std::printf("no sparse file of %llu bytes here: its size is faked\n", (unsigned long long)kSize);

  CardFile& file = app.file.cards;
  ASSERT_EQ(file.Open(files, "karty.krt", OpenMode::ReadOnly), 0);
  // More than 2^31 records do not fit an int32_t, whose largest value is 2,147,483,647, so Count
  // reports a fixed upper limit instead of the true number.
  EXPECT_EQ(file.Count(), kMaxCountedRecords);
  EXPECT_TRUE(file.HasPartialTail());
  EXPECT_TRUE(CardFileFull(file));
  ASSERT_TRUE(Scan(SearchMode::Surname, "hit"));
  EXPECT_EQ(Hits(), expected);
  // Records past the count could not be kept by a commit: no changes.
  EXPECT_EQ(file.Open(files, "karty.krt", OpenMode::ReadWrite), EFBIG);
}

}  // namespace
}  // namespace dorano
