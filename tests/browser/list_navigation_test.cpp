// The selection and the shown range of the card list under its movement keys
// and after deletions, run through the whole list on card files of the given
// size; each case ends with Esc.
#include <gtest/gtest.h>

#include "browser/browser_fixture.h"

namespace dorano {
namespace {

using test::KeyText;
using test::NumberedCards;
using test::RowText;

// Together with Then it spells long scripts briefly: Then(Times(49, down), {pgUp, pgUp}) is 49
// Downs followed by two PgUps.
std::vector<KeyCode> Times(int n, KeyCode key) { return std::vector<KeyCode>(static_cast<std::size_t>(n), key); }

std::vector<KeyCode> Then(std::vector<KeyCode> first, const std::vector<KeyCode>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

using ListNavigationTest = test::BrowserTest;

// A page is 20 cards, one less than the 21 rows, so one card stays in view. PgDn twice in 50 cards
// goes from 1 to 21 and then to 41, showing 21 to 41; in 30 cards the second stops at 30, showing
// 10 to 30. Upwards, 24 Downs show 5 to 25, the first PgUp selects card 5 and the next stops at
// card 1.
TEST_F(ListNavigationTest, SelectionAndShownRange) {
  const KeyCode up = key::kUp, down = key::kDown, pgUp = key::kPgUp, pgDn = key::kPgDn, del = key::kF4;
  struct Case {
    const char* what;
    int cards;
    // The Esc that leaves the list is added by the loop. An answer to the delete question belongs
    // in here, right after F4.
    std::vector<KeyCode> keys;
    // Card numbers counted from 1, bottom being the last card shown; all three are 0 for an empty
    // file.
    int32_t current, top, bottom;
    int cardsLeft;
    const char* selected;  // the key of the selected card afterwards
  } cases[] = {
      {"empty file: every key leaves the selection at 0", 0, {down, up, pgDn, pgUp, del}, 0, 0, 0, 0, ""},
      {"Up on the first card", 30, {up}, 1, 1, 21, 30, "Karta 0001"},
      {"Down on the last card", 5, Times(5, down), 5, 1, 5, 5, "Karta 0005"},
      {"Down within the shown rows", 30, {down}, 2, 1, 21, 30, "Karta 0002"},
      {"Down from the last shown row scrolls by one", 30, Times(21, down), 22, 2, 22, 30, "Karta 0022"},
      {"Up from the first shown row scrolls by one", 30, Then(Times(21, down), Times(21, up)), 1, 1, 21, 30,
       "Karta 0001"},
      {"PgDn off the last row goes to the last row", 30, {down, pgDn}, 21, 1, 21, 30, "Karta 0021"},
      {"PgDn on the last row with 20 below: the old last row is now the first",
       50,
       {pgDn, pgDn},
       41,
       21,
       41,
       50,
       "Karta 0041"},
      {"PgDn on the last row with fewer below: the last card", 30, {pgDn, pgDn}, 30, 10, 30, 30, "Karta 0030"},
      {"PgDn in a short file", 5, {pgDn, pgDn}, 5, 1, 5, 5, "Karta 0005"},
      {"PgUp off the first row goes to the first row", 50, {pgDn, pgDn, up, pgUp}, 21, 21, 41, 50, "Karta 0021"},
      {"PgUp on the first row with 20 above", 60, Then(Times(49, down), {pgUp, pgUp}), 10, 10, 30, 60, "Karta 0010"},
      {"PgUp on the first row when card 5 is the first shown selects card 1", 30, Then(Times(24, down), {pgUp, pgUp}),
       1, 1, 21, 30, "Karta 0001"},
      {"deleting a card selects the one after it", 30, {down, down, del, 'a'}, 3, 1, 21, 29, "Karta 0004"},
      {"deleting the last card selects the new last one", 30, {pgDn, pgDn, del, 'a'}, 29, 10, 29, 29, "Karta 0029"},
      {"deleting the only card leaves an empty list", 1, {del, 'a'}, 0, 0, 0, 0, ""},
      {"N keeps the card", 3, {down, del, 'n'}, 2, 1, 3, 3, "Karta 0002"},
      {"Esc keeps the card and stays in the list", 3, {down, del, key::kEsc, down}, 3, 1, 3, 3, "Karta 0003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetState(app);
    terminal.screensAtKeys.clear();
    WriteCards("karty.krt", NumberedCards(c.cards));
    for (const KeyCode k : c.keys) terminal.Press(k);
    terminal.Press(key::kEsc);
    Browse("karty.krt");
    // Also proves who took each key: had the Esc at the delete question left the list too, the
    // Down and the last Esc would remain unread.
    ASSERT_TRUE(terminal.scriptDone());

    EXPECT_EQ(app.file.window.current, c.current);
    EXPECT_EQ(app.file.window.top, c.top);
    EXPECT_EQ(app.file.window.bottom, c.bottom);
    // Read back from the file, so a deletion must have been stored and not just dropped from the
    // screen.
    const std::vector<Card> left = ReadCards("karty.krt");
    ASSERT_EQ(static_cast<int>(left.size()), c.cardsLeft);
    // The list as it stood when Esc was read: the selected card highlighted.
    const CellGrid& atEsc = terminal.screensAtKeys.back();
    // With no selection there is no card at current - 1 to look up, so the case ends here.
    if (c.current == 0) {
      EXPECT_EQ(HighlightedListRows(atEsc), std::vector<int>{});
      continue;
    }
    const Card& selected = left[static_cast<std::size_t>(c.current - 1)];
    const std::string key = KeyText(selected);
    EXPECT_EQ(key, c.selected);
    // Deleting the last of 30 cards leaves 10 to 29 shown with 29 selected: row 29 - 10 + 1 = 20,
    // as the window does not move up to fill row 21.
    const int row = c.current - c.top + 1;
    EXPECT_EQ(HighlightedListRows(atEsc), std::vector<int>{row});
    // Columns 4 to 46 hold the 41-character row text with a space on each side; the 10 is the
    // length of a "Karta 0001" key.
    EXPECT_EQ(RowText(atEsc, row + 1, 4, 46), " " + key + std::string(41 - 10, ' ') + " ");
  }
}

}  // namespace
}  // namespace dorano
