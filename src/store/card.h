// The contact record: twelve length-prefixed CP852 fields, 378 bytes on disk,
// and its order key. Records are encoded and decoded field by field; nothing
// casts a byte buffer to a Card.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "text/short_str.h"

namespace dorano {

inline constexpr std::size_t kCardSize = 378;
inline constexpr int32_t kMaxCards = 10000;

// Field order is the file order: first name before surname.
struct Card {
  ShortStr<30> firstName;
  ShortStr<30> surname;
  ShortStr<30> street;
  ShortStr<30> city;
  ShortStr<6> postCode;
  ShortStr<20> phone1;
  ShortStr<20> phone2;
  ShortStr<40> email;
  ShortStr<40> web;
  ShortStr<40> custom1;
  ShortStr<40> custom2;
  ShortStr<40> custom3;

  friend bool operator==(const Card&, const Card&) = default;
};

static_assert(sizeof(Card) == kCardSize, "a Card is its 378 record bytes, field after field");

using CardBytes = std::array<uint8_t, kCardSize>;

// Each field as its length byte and its text, zeros past the length.
CardBytes EncodeCard(const Card& card);
// The same bytes, written into a record's place.
void EncodeCard(const Card& card, std::span<uint8_t, kCardSize> record);
// A length byte above the field's capacity is read as the capacity; the bytes
// past a field's length are ignored.
Card DecodeCard(const CardBytes& bytes);

// The key a card file is ordered by: surname, one space, first name.
std::string CardKey(const Card& card);

// A card's key in a form that compares cheaply: each byte of the key as its
// collation rank (CzechCollationRanks), spaces after its end, eight ranks to a
// word, the first in the word's highest byte. Two keys compare as
// CzechCompare compares the two cards' CardKey texts (a <= b exactly where
// CzechCompare(CardKey(a), CardKey(b))), so that a sort or a search over many
// cards weighs each key's bytes once instead of at every comparison.
struct CardSortKey {
  std::array<uint64_t, 8> words;
  friend auto operator<=>(const CardSortKey&, const CardSortKey&) = default;
};
CardSortKey SortKeyOf(const Card& card);
// The key of the card a record decodes to, read from the record's two names.
CardSortKey SortKeyOf(const CardBytes& record);

// The cards' keys, and their indices in the order of the keys, cards with
// equal keys in their given order. Sorting the indices rather than the cards
// keeps a second copy of the cards out of memory.
struct SortedCards {
  std::vector<CardSortKey> keys;
  std::vector<std::size_t> order;
};
SortedCards SortCards(const std::vector<Card>& cards);

// Free field 1, 2 or 3 by its 0-based slot (slot < 3).
inline ShortStr<40>& FreeFieldOf(Card& card, std::size_t slot) {
  return slot == 0 ? card.custom1 : slot == 1 ? card.custom2 : card.custom3;
}
inline const ShortStr<40>& FreeFieldOf(const Card& card, std::size_t slot) {
  return slot == 0 ? card.custom1 : slot == 1 ? card.custom2 : card.custom3;
}

}  // namespace dorano
