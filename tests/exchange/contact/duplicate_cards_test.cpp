#include "exchange/contact/duplicate_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "store/card_fields.h"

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

// The texts are hashed a word at a time up to the field's end: in every
// field, at lengths around the words' edges and the capacity, the bytes past
// the text do not count and the text's last byte does.
TEST(DuplicateCardsTest, HashesEveryByteOfATextUpToTheFieldsEnd) {
  for (const CardField& field : kCardFields) {
    for (const std::size_t length : {std::size_t{1}, std::size_t{5}, std::size_t{7}, std::size_t{8}, std::size_t{9},
                                     std::size_t{16}, field.capacity - 1, field.capacity}) {
      if (length > field.capacity) continue;
      Card card = Numbered(1);
      field.assign(card, std::string(length, 'a'));
      Card last = card;
      field.assign(last, std::string(length - 1, 'a') + 'b');
      EXPECT_NE(DuplicateCards::HashOf(last), DuplicateCards::HashOf(card)) << field.capacity << " " << length;
      if (length == field.capacity) continue;
      // Bytes past the text, as an old record may hold: written through the
      // card's bytes, the field's own assign clears them.
      Card noisy = card;
      const std::string_view text = field.text(noisy);
      char* const past =
          reinterpret_cast<char*>(&noisy) + (text.data() - reinterpret_cast<const char*>(&noisy)) + length;
      std::fill(past, past + (field.capacity - length), 'x');
      EXPECT_EQ(DuplicateCards::HashOf(noisy), DuplicateCards::HashOf(card)) << field.capacity << " " << length;
    }
  }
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
