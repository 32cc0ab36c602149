/*
 * Drives EditCard with scripted keys and checks both the card it gives back and the screens drawn
 * on the way. A test queues its keys on terminal first, then calls Edit, which runs the form until
 * Esc or F2 ends it and leaves the outcome in edited and saved. A screen is recorded for each key
 * byte read, so it shows the state before that key acts. Texts are written in UTF-8, while the
 * cards hold CP852.
 */
#include "editing/card_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editing/editing_fixture.h"
#include "editing/form_fields.h"
#include "support/expected_text.h"
#include "support/screen_dump.h"
#include "text/cp852.h"
#include "toolkit/keys.h"

namespace dorano {
namespace {

using namespace literals;
using test::CardOf;
using test::FieldUtf8;
using test::Repeat;
using test::RowBackgrounds;
using test::RowForegrounds;
using test::RowText;

constexpr KeyCode kTab = 9, kCtrlA = 1;
constexpr KeyCode kHome = 256 + 71, kLeft = 256 + 75, kRight = 256 + 77, kEnd = 256 + 79, kDelete = 256 + 83;

// Key bytes a key takes: extended keys come as 0 and the scan code.
int BytesOf(KeyCode k) { return k < 256 ? 1 : 2; }

class CardFormTest : public test::EditingFixture {
 protected:
  // edited is what the form gave back, or the card it was given after Esc.
  void Edit(const Card& card) {
    // No result means Esc. saved keeps that apart, because edited falls back to card and would
    // then look like a save without changes.
    const std::optional<Card> result = EditCard(console, app.captions, card);
    saved = result.has_value();
    edited = result.value_or(card);
  }
  std::string Field(int number) const { return FieldUtf8(edited, number); }
  Card edited;
  bool saved = false;
  // Whether the green input band is on the row of field number.
  static bool BandOn(const CellGrid& grid, int number) { return RowBackgrounds(grid, number + 4, 30, 30) == "2"; }
};

TEST_F(CardFormTest, FormScreen) {
  app.captions = {"Firma"_cp, "Datum narození"_cp, std::string_view{}};
  const Card card = CardOf({"Novák", "Jan", "Dlouhá 5", "Praha", "11000", "602 111 222", "", "jan@novak.cz",
                            "www.novak.cz", "Novák a syn", "1. 4. 1970", "Poznámka"});
  terminal.Press(key::kEsc);
  Edit(card);
  const CellGrid& grid = ScreenAtLastKey();

  // The inner width is 59 columns. The title with its spaces takes 20, which leaves 39 bars, and
  // the odd one goes to the right: 19 and 20.
  EXPECT_EQ(RowText(grid, 3, 13, 73), "╔" + Repeat("═", 19) + " Editace: Jan Novák " + Repeat("═", 20) + "╗");
  EXPECT_EQ(RowText(grid, 4, 13, 73), "║" + std::string(59, ' ') + "║");
  const std::string labels[] = {
      "Příjmení:", "Jméno:", "Ulice a č.p.:", "Město:",          "PSČ:", "Telefon 1:", "Telefon 2:",
      "E-mail:",   "WWW:",   "Firma:",        "Datum narození:", ":"};
  for (int number = 1; number <= kFormFieldCount; ++number) {
    const int row = number + 4;
    const std::string label = labels[number - 1];
    // CP852 has one byte per column, where the UTF-8 size would count accented letters twice:
    // "Příjmení:" is 9 bytes here but 12 in UTF-8, so 7 spaces go before it.
    const int labelWidth = static_cast<int>(Cp852FromUtf8(label).size());
    EXPECT_EQ(RowText(grid, row, 14, 29), std::string(static_cast<std::size_t>(16 - labelWidth), ' ') + label)
        << "row " << row;
    EXPECT_EQ(RowForegrounds(grid, row, 14, 29), std::string(16, '3')) << "row " << row;
    const std::string value = Field(number);
    EXPECT_EQ(RowText(grid, row, 31, 30 + static_cast<int>(Cp852FromUtf8(value).size())), value) << "row " << row;
  }
  // The surname's input band, yellow on green from column 30 to 61; the other
  // values white on blue.
  EXPECT_EQ(RowBackgrounds(grid, 5, 29, 62), "1" + std::string(32, '2') + "1");
  EXPECT_EQ(RowForegrounds(grid, 5, 31, 35), "EEEEE");
  EXPECT_EQ(RowBackgrounds(grid, 6, 30, 72), std::string(43, '1'));
  EXPECT_EQ(RowForegrounds(grid, 6, 31, 33), "FFF");
  EXPECT_EQ(RowText(grid, 18, 13, 73), "╚" + Repeat("═", 59) + "╝");
  EXPECT_EQ(RowText(grid, 25), " ↑/↓ Pohyb   Esc konec bez uložení   F2 uložit & konec" + std::string(26, ' '));
  EXPECT_EQ(RowForegrounds(grid, 25, 1, 10), "44F4FFFFFF");
}

TEST_F(CardFormTest, TitleOfNewEditedAndLongCards) {
  struct Case {
    Card card;
    std::string titleRow;
  } cases[] = {
      {Card{}, "╔" + Repeat("═", 23) + " Nová karta " + Repeat("═", 24) + "╗"},
      {CardOf({"Dvořák", "Antonín"}), "╔" + Repeat("═", 17) + " Editace: Antonín Dvořák " + Repeat("═", 17) + "╗"},
      // 9 + 30 + 1 + 30 characters do not fit the frame: no title at all.
      {CardOf({Repeat("a", 30), Repeat("b", 30)}), "╔" + Repeat("═", 59) + "╗"},
  };
  for (const Case& c : cases) {
    terminal.Press(key::kEsc);
    Edit(c.card);
    EXPECT_EQ(RowText(ScreenAtLastKey(), 3, 13, 73), c.titleRow);
  }
}

// edited alone would prove little, as Edit falls back to the empty card it was given; saved shows
// that the form returned no card.
TEST_F(CardFormTest, EscOnANewCardLeavesItEmpty) {
  terminal.Type("nov").Press(key::kEsc);
  Edit(Card{});
  EXPECT_EQ(edited, Card{});
  EXPECT_FALSE(saved);
  EXPECT_EQ(RowText(console.grid(), 8, 32, 41), "Pracuji...");
}

TEST_F(CardFormTest, EmptySurnameHoldsTheInputWithEveryEndingKeyButEsc) {
  for (const KeyCode ending : {key::kEnter, key::kDown, key::kUp, key::kF2}) {
    // The index below counts from this pass's first key byte: a two-byte ending key fills screens
    // 0 and 1, so screen 2 is the one at the "n".
    terminal.screensAtKeys.clear();
    terminal.Press(ending).Type("nováková").Press(key::kF2);
    Edit(Card{});
    // The key after the ending one was read with the band still on the surname.
    const CellGrid& next = terminal.screensAtKeys.at(static_cast<std::size_t>(BytesOf(ending)));
    EXPECT_TRUE(BandOn(next, 1)) << ending;
    EXPECT_EQ(RowText(next, 5, 30, 62), std::string(33, ' ')) << ending;
    EXPECT_TRUE(saved) << ending;
    EXPECT_EQ(edited, CardOf({"Nováková"})) << ending;
  }
}

// Each field loses its last character and gains ž. The twelfth Enter wraps to the surname, where
// the ending key is pressed; F2 must return the changes, Esc the card as given.
TEST_F(CardFormTest, EndingKeysKeepOrRestoreEveryField) {
  const Card original = CardOf({"novák", "jan", "dlouhá 5", "praha", "11000", "602111222", "603", "jan@novak.cz",
                                "www.novak.cz", "firma", "x", "y"});
  struct Case {
    KeyCode ending;
    bool saved;
  } cases[] = {{key::kEsc, false}, {key::kF2, true}};
  for (const Case& c : cases) {
    for (int number = 1; number <= kFormFieldCount; ++number) {
      terminal.Press(key::kBackspace).Type("ž").Press(key::kEnter);
    }
    terminal.Press(c.ending);
    Edit(original);
    // Before the last key every field showed its change, the first four
    // with a capital first letter.
    const CellGrid& grid = ScreenAtLastKey();
    EXPECT_EQ(RowText(grid, 6, 31, 34), "Jaž ");
    EXPECT_EQ(RowText(grid, 8, 31, 36), "Prahž ");
    EXPECT_EQ(RowText(grid, 12, 31, 43), "jan@novak.cž ");

    Card changed = original;
    for (int number = 1; number <= kFormFieldCount; ++number) {
      std::string text(FormFieldText(original, number));
      text.back() = Cp852FromUtf8("ž")[0];
      // Taking away 32 makes a capital only of ASCII a to z, which the first four texts start
      // with: n is 110 and N is 78.
      if (number <= 4) text[0] = static_cast<char>(text[0] - 32);
      SetFormFieldText(changed, number, text);
    }
    EXPECT_EQ(edited, c.saved ? changed : original) << c.ending;
    EXPECT_EQ(saved, c.saved);
  }
}

// Typing appends to what a field already holds: d makes abcd in field 12, and x goes after Novák
// once the forward key has wrapped from field 12 to 1.
TEST_F(CardFormTest, UpOnTheSurnameWrapsToTheLastFieldAndForwardFromItBack) {
  for (const KeyCode forward : {key::kDown, key::kEnter}) {
    terminal.Press(key::kUp).Type("d").Press(forward).Type("x").Press(key::kF2);
    Edit(CardOf({"Novák", "", "", "", "", "", "", "", "", "", "", "abc"}));
    EXPECT_EQ(Field(12), "abcd") << forward;
    EXPECT_EQ(Field(1), "Novákx") << forward;
  }
}

TEST_F(CardFormTest, EachFieldTakesAtMostItsCapacity) {
  const int capacities[] = {30, 30, 30, 30, 6, 20, 20, 40, 40, 40, 40, 40};
  for (int number = 1; number <= kFormFieldCount; ++number) {
    const int capacity = capacities[number - 1];
    ASSERT_EQ(FormFieldCapacity(number), capacity);
    for (int down = 1; down < number; ++down) terminal.Press(key::kDown);
    terminal.Type(Repeat("ř", capacity + 1)).Press(key::kF2);
    // The surname must start empty to take all 30 characters, since typing appends. For the other
    // fields it needs a letter, or Down would not leave it.
    Edit(number == 1 ? Card{} : CardOf({"A"}));
    // The capital is made when the field's input ends, after F2 is read, so the saved text starts
    // with Ř while the screen at F2 still shows ř.
    const std::string expected = (number <= 4 ? "Ř" : "ř") + Repeat("ř", capacity - 1);
    EXPECT_EQ(Field(number), expected) << "field " << number;
    // The ignored character was not shown either: the band ends after the text.
    EXPECT_EQ(RowText(ScreenAtLastKey(), number + 4, 31, 31 + capacity), Repeat("ř", capacity) + " ")
        << "field " << number;
  }
}

TEST_F(CardFormTest, OnlyTheFirstFourFieldsGetACapitalFirstLetter) {
  for (int number = 1; number <= kFormFieldCount; ++number) {
    terminal.screensAtKeys.clear();
    for (int down = 1; down < number; ++down) terminal.Press(key::kDown);
    // Up ends the field's input and moves the band away, so the screen at F2 shows the field as
    // finished; from the surname it wraps to field 12.
    terminal.Type("čapek").Press(key::kUp).Press(key::kF2);
    Edit(number == 1 ? Card{} : CardOf({"A"}));
    const std::string expected = number <= 4 ? "Čapek" : "čapek";
    EXPECT_EQ(Field(number), expected) << "field " << number;
    // After the field's input ended its row shows the final text in the base
    // colours.
    const CellGrid& grid = ScreenAtLastKey();
    EXPECT_EQ(RowText(grid, number + 4, 30, 36), " " + expected + " ") << "field " << number;
    EXPECT_EQ(RowBackgrounds(grid, number + 4, 30, 36), std::string(7, '1')) << "field " << number;
  }
}

TEST_F(CardFormTest, FirstCharactersWithoutACapitalStayAsTyped) {
  // CP852 bytes as typed, which is also how they are stored.
  for (const std::string_view typed : {"7a"_cp, " a"_cp, "őr"_cp, "Ňa"_cp, std::string_view("\xFF")}) {
    // The cast keeps the byte's value: where char is signed, 0xFF would otherwise be passed on as
    // -1 and not 255.
    for (const char ch : typed) terminal.Press(static_cast<uint8_t>(ch));
    terminal.Press(key::kF2);
    Edit(Card{});
    EXPECT_EQ(edited.surname.view(), typed) << Utf8FromCp852(typed);
  }
}

TEST_F(CardFormTest, ByteTwoFiftyFiveIsStoredAsTyped) {
  // Five fields back from the surname lies the e-mail field.
  for (int up = 0; up < 5; ++up) terminal.Press(key::kUp);
  terminal.Press(255).Press(key::kF2);
  // The surname is filled because Up does not leave an empty one; the way is 1, 12, 11, 10, 9, 8.
  Edit(CardOf({"A"}));
  EXPECT_EQ(edited.email.view(), "\xFF");
}

TEST_F(CardFormTest, BackspaceErasesAtTheEndAndOtherKeysAreIgnored) {
  // The third Backspace meets an empty field and must change nothing. These five keys take one
  // byte each, so screen 5 below is the one shown at Tab.
  terminal.Type("ab").Press(key::kBackspace).Press(key::kBackspace).Press(key::kBackspace);
  for (const KeyCode ignored : {kTab, kLeft, kRight, kHome, kEnd, kDelete, key::kF1, key::kF3, kCtrlA}) {
    terminal.Press(ignored);
  }
  terminal.Type("cd").Press(key::kF2);
  Edit(Card{});
  EXPECT_EQ(edited, CardOf({"Cd"}));
  // Both erased characters were blanked on the band, the cursor back at its
  // start.
  const CellGrid& atTab = terminal.screensAtKeys.at(5);
  EXPECT_EQ(RowText(atTab, 5, 30, 33), "    ");
  EXPECT_EQ(RowBackgrounds(atTab, 5, 30, 33), "2222");
  EXPECT_EQ(atTab.cursorColumn, 31);
  EXPECT_EQ(atTab.cursorRow, 5);
}

}  // namespace
}  // namespace dorano
