#include "cli/duplicate_cards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorano {
namespace {

Card Numbered(int number) {
  Card card;
  card.surname.Assign("Karta " + std::to_string(number));
  return card;
}

TEST(DuplicateCardsTest, HashesTheTextsNotTheBytesPastThem) {
  Card card = Numbered(1);
  card.email.Assign("a@b.cz");
  Card noisy = card;
  noisy.email[7] = 'x';  // past the text, as an old record may hold
  EXPECT_EQ(DuplicateCards::HashOf(noisy), DuplicateCards::HashOf(card));
  Card moved = card;  // the same bytes in another field are another card
  moved.email.Clear();
  moved.web.Assign("a@b.cz");
  EXPECT_NE(DuplicateCards::HashOf(moved), DuplicateCards::HashOf(card));
}

// Spread over the table as real hashes are, two numbers apiece.
std::size_t SharedHash(int number) { return static_cast<std::size_t>(number / 2) * 0x9E3779B97F4A7C15u; }

// More cards than the table first holds, every two of them sharing a hash:
// each is found by its own fields, and a card that only shares a hash is not.
TEST(DuplicateCardsTest, FindsEveryCardTakenAmongCardsOfTheSameHash) {
  CardFile none;
  DuplicateCards duplicates(none);
  std::vector<Card> taken;
  const int count = 40000;
  for (int i = 0; i < count; ++i) {
    const Card card = Numbered(i);
    ASSERT_FALSE(duplicates.Seen(card, SharedHash(i), taken)) << i;
    taken.push_back(card);
    duplicates.RememberLast(SharedHash(i), taken);
  }
  for (int i = 0; i < count; ++i) EXPECT_TRUE(duplicates.Seen(Numbered(i), SharedHash(i), taken)) << i;
  EXPECT_FALSE(duplicates.Seen(Numbered(count), SharedHash(0), taken));
  EXPECT_FALSE(duplicates.Seen(Numbered(count), SharedHash(count), taken));
}

}  // namespace
}  // namespace dorano
