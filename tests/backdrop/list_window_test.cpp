/*
 * Checks how a key press moves the selected card and the rows shown around it, and how a card's
 * name becomes one list row. The movement cases call MoveSelection first and KeepSelectionInView
 * after it with the same card count, because the window follows the selection. The text cases
 * store CP852 names in a card and compare ListEntryText with a row of exactly 41 characters.
 */
#include "backdrop/list_window.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

struct Window {
  int32_t current, top, bottom;
  friend bool operator==(const Window&, const Window&) = default;
};

// gtest prints a failing Window through this operator, which argument-dependent lookup finds
// because it shares Window's namespace.
std::ostream& operator<<(std::ostream& out, const Window& w) {
  return out << "{" << w.current << ", " << w.top << ", " << w.bottom << "}";
}

// Cards count from 1 and a full window spans 21 rows. With 45 cards, PgDn from card 21 on the last
// row gives 21 + 20 = 41 and rows 21 to 41; from 41 the target 61 is limited to 45, so the rows
// become 25 to 45.
TEST(ListWindow, KeysMoveTheSelectionAndTheWindowFollows) {
  struct Case {
    const char* what;
    int32_t count;
    Window before;
    KeyCode pressed;
    Window after;
  } cases[] = {
      {"Down within the rows", 45, {1, 1, 21}, key::kDown, {2, 1, 21}},
      {"Down below the last row scrolls by one", 45, {21, 1, 21}, key::kDown, {22, 2, 22}},
      {"Down on the last card", 45, {45, 25, 45}, key::kDown, {45, 25, 45}},
      {"Up on the first card", 45, {1, 1, 21}, key::kUp, {1, 1, 21}},
      {"Up above the first row", 45, {2, 2, 22}, key::kUp, {1, 1, 21}},
      {"PgDn to the last row without scrolling", 45, {3, 1, 21}, key::kPgDn, {21, 1, 21}},
      {"PgDn on the last row pages 20 on", 45, {21, 1, 21}, key::kPgDn, {41, 21, 41}},
      {"PgDn near the end selects the last card", 45, {41, 21, 41}, key::kPgDn, {45, 25, 45}},
      {"PgUp to the first row without scrolling", 45, {30, 21, 41}, key::kPgUp, {21, 21, 41}},
      {"PgUp on the first row pages 20 back", 45, {41, 41, 45}, key::kPgUp, {21, 21, 41}},
      {"PgUp on the first row near the top selects card 1", 45, {5, 5, 25}, key::kPgUp, {1, 1, 21}},
      {"all 21 cards fit", 21, {21, 1, 21}, key::kDown, {21, 1, 21}},
      {"an empty list", 0, {0, 1, 0}, key::kDown, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    ListWindow window{.current = c.before.current, .top = c.before.top, .bottom = c.before.bottom};
    // The result tells whether the key is a movement key, not whether the selection changed: Down
    // on card 45 of 45 stays there and still gives true.
    EXPECT_TRUE(MoveSelection(window, c.pressed, c.count)) << c.what;
    KeepSelectionInView(window, c.count);
    EXPECT_EQ((Window{window.current, window.top, window.bottom}), c.after) << c.what;
  }
}

TEST(ListWindow, OtherKeysMoveNothing) {
  ListWindow window{.current = 3};
  for (const KeyCode other : {key::kEnter, key::kEsc, key::kF1, KeyCode{256 + 71}, KeyCode{256 + 79}}) {
    EXPECT_FALSE(MoveSelection(window, other, 45)) << other;
    EXPECT_EQ(window.current, 3);
  }
}

// Surname, space and first name of 20 + 1 + 20 = 41 characters fit whole; 20 + 1 + 21 = 42 keep
// the first 38 (20 + 1 + 17) and end in three dots.
TEST(ListWindow, EntryTextIsPaddedOrCutTo41Characters) {
  const std::string surname20(20, 's');
  struct Case {
    std::string surname, firstName, text;
  } cases[] = {
      {"Novák", "Jan", "Novák Jan" + std::string(32, ' ')},
      {"Novák", "", "Novák" + std::string(36, ' ')},
      {surname20, std::string(20, 'f'), surname20 + " " + std::string(20, 'f')},
      {surname20, std::string(21, 'f'), surname20 + " " + std::string(17, 'f') + "..."},
      {std::string(30, 's'), std::string(30, 'f'), std::string(30, 's') + " " + std::string(7, 'f') + "..."},
  };
  for (const Case& c : cases) {
    Card card;
    card.surname.Assign(Cp852FromUtf8(c.surname));
    card.firstName.Assign(Cp852FromUtf8(c.firstName));
    EXPECT_EQ(Utf8FromCp852(ListEntryText(card)), c.text) << c.surname << " " << c.firstName;
  }
}

TEST(ListWindow, EntryTextCountsCzechLettersAsOneCharacterEach) {
  struct Case {
    const char* surname;
    const char* firstName;
    std::string text;  // UTF-8, without the padding spaces
  } cases[] = {
      {"Novák", "Jan", "Novák Jan"},
      // Without a first name only spaces follow the surname.
      {"Dvořáková", "", "Dvořáková"},
      // 41 characters exactly are shown whole.
      {"Lobkowicz-Šternberková", "Marie Anna Terezie", "Lobkowicz-Šternberková Marie Anna Terezie"},
      // 42 characters: the first 38 and "...".
      {"Schwarzenbergová-Kolowratová", "Anna Kateřina", "Schwarzenbergová-Kolowratová Anna Kate..."},
      {"Abcdefghijklmnopqrstuvwxyzáčďé", "Ěíňóřšťúůýžabcdefghijklmnopqrs", "Abcdefghijklmnopqrstuvwxyzáčďé Ěíňóřšť..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Card card;
    card.surname.Assign(Cp852FromUtf8(c.surname));
    card.firstName.Assign(Cp852FromUtf8(c.firstName));
    const std::string row = ListEntryText(card);
    // CP852 keeps each character in one byte, so size() counts characters; in UTF-8 the nine
    // letters of "Dvořáková" take 12 bytes.
    EXPECT_EQ(row.size(), 41u);
    const std::string expected = Cp852FromUtf8(c.text);
    // An expected text must not exceed 41 bytes: the subtraction is unsigned and would wrap round.
    EXPECT_EQ(row, expected + std::string(41 - expected.size(), ' '));
  }
}

}  // namespace
}  // namespace dorano
