// Golden screens of the card list and its opening questions, with the fixed
// date of the test calendar.
#include <gtest/gtest.h>

#include "browser/browser_fixture.h"

namespace dorano {
namespace {

using test::ExpectListGolden;
using test::NamedCard;
using test::NumberedCards;

// 21 cards of every kind of row: accents, no first name, a text of exactly
// 41 characters and one of 42.
std::vector<Card> TwentyOneCards() {
  std::vector<Card> cards = {
      NamedCard("Bartošová", "Jana"), NamedCard("Chalupa", "Vít"),     NamedCard("Čermák", "Ondřej"),
      NamedCard("Dvořák", "Antonín"), NamedCard("Horáková", "Eliška"),
  };
  for (const Card& card : NumberedCards(9)) cards.push_back(card);
  for (const Card& card : {
           NamedCard("Kolář"),
           NamedCard("Lobkowicz-Šternberková", "Marie Anna Terezie"),
           NamedCard("Novák", "Jan"),
           NamedCard("Novák", "Jan"),
           NamedCard("Schwarzenbergová-Kolowratová", "Anna Kateřina"),
           NamedCard("Šťastný", "Přemysl"),
           NamedCard("Žák", "Řehoř"),
       })
    cards.push_back(card);
  return cards;
}

using ListScreensTest = test::BrowserTest;

TEST_F(ListScreensTest, EmptyFileShowsNoRowsAndNoMarkers) {
  WriteCards("prázdný.krt", {});
  terminal.Press(key::kEsc);
  Browse("prázdný.krt");
  ExpectListGolden(ScreenAtRead(1), "list_empty.txt");
}

TEST_F(ListScreensTest, TwentyOneCardsFillTheListWithoutMarkers) {
  WriteCards("adresy.krt", TwentyOneCards());
  terminal.Press(key::kEsc);
  Browse("adresy.krt");
  ExpectListGolden(ScreenAtRead(1), "list_21.txt");
}

TEST_F(ListScreensTest, TwentyTwoCardsShowTheMarkerOfTheHiddenEnd) {
  WriteCards("adresy.krt", NumberedCards(22));
  // A key without a character is read as two bytes: 21 Downs bring the last
  // card onto the last row, and Esc is the 43rd read.
  for (int i = 0; i < 21; ++i) terminal.Press(key::kDown);
  terminal.Press(key::kEsc);
  Browse("adresy.krt");
  ExpectListGolden(ScreenAtRead(1), "list_22_top.txt");
  ExpectListGolden(ScreenAtRead(2 * 21 + 1), "list_22_end.txt");
}

TEST_F(ListScreensTest, ReadOnlyQuestionAndList) {
  WriteCards("cizí.krt", NumberedCards(3));
  // The file cannot be opened for writing (root would ignore mode 444).
  fs.FailCall(test::FileCall::Open, 1, EACCES);
  terminal.Press('a').Press(key::kEsc);
  Browse("cizí.krt");
  ExpectListGolden(ScreenAtRead(1), "question_read_only.txt");
  ExpectListGolden(ScreenAtRead(2), "list_read_only.txt");
  EXPECT_TRUE(app.file.readOnly);
}

TEST_F(ListScreensTest, CreateQuestion) {
  terminal.Press('n');
  Browse("nový.krt");
  ExpectListGolden(ScreenAtRead(1), "question_create.txt");
  EXPECT_FALSE(dir.Exists("nový.krt"));
}

}  // namespace
}  // namespace dorano
