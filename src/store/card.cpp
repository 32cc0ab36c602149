/*
 * Converts cards to and from their disk records and puts them in order by name. Encoding and
 * decoding both follow kCardFields, so the two agree on where each field lies. Sorting first
 * reduces each card to a CardSortKey and then compares only those keys, whether they came from a
 * Card or straight from a record.
 */
#include "store/card.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <string_view>
#include <utility>

#include "store/card_fields.h"
#include "store/czech_compare.h"

namespace dorano {
namespace {

// Each field takes its length byte plus its capacity: the first name lies at 0, the surname at 31,
// the street at 62, and the last field at 337 ends at 378.
constexpr std::array<std::size_t, kCardFieldCount> kFieldOffsets = [] {
  std::array<std::size_t, kCardFieldCount> offsets{};
  std::size_t offset = 0;
  for (std::size_t i = 0; i < kCardFieldCount; ++i) {
    offsets[i] = offset;
    offset += 1 + kCardFields[i].capacity;
  }
  return offsets;
}();

constexpr FieldPlace kFirstNamePlace = FieldPlaceOf<&Card::firstName>();
constexpr FieldPlace kSurnamePlace = FieldPlaceOf<&Card::surname>();

// 30 + 1 + 30 ranks fill 61 of the 64 bytes.
static_assert(kSurnamePlace.capacity + 1 + kFirstNamePlace.capacity <= sizeof(CardSortKey::words),
              "a key's ranks fit its words");

CardSortKey SortKeyOfNames(std::string_view surname, std::string_view firstName) {
  const std::array<uint8_t, 256>& ranks = CzechCollationRanks();
  std::array<uint8_t, sizeof(CardSortKey::words)> positions;
  // The fill supplies both the space between the names and the padding: for "Novák" and "Jan" the
  // ranks go to 0-4 and 6-8, and position 5 is merely skipped.
  positions.fill(ranks[' ']);
  std::size_t at = 0;
  for (const char c : surname.substr(0, kSurnamePlace.capacity)) positions[at++] = ranks[static_cast<uint8_t>(c)];
  ++at;  // the key's own space
  for (const char c : firstName.substr(0, kFirstNamePlace.capacity)) positions[at++] = ranks[static_cast<uint8_t>(c)];
  CardSortKey key;
  for (std::size_t word = 0; word < key.words.size(); ++word) {
    uint64_t value = 0;
    std::memcpy(&value, positions.data() + word * 8, sizeof value);
    // The first rank must be the highest byte for whole words to compare in text order; a
    // little-endian load puts it lowest.
    key.words[word] = std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
  }
  return key;
}

// Each field's encoder named at compile time, so that it is inlined.
template <std::size_t... field>
void EncodeFields(const Card& card, uint8_t* record, std::index_sequence<field...>) {
  (kCardFields[field].encode(card, record + kFieldOffsets[field]), ...);
}

}  // namespace

void EncodeCard(const Card& card, std::span<uint8_t, kCardSize> record) {
  EncodeFields(card, record.data(), std::make_index_sequence<kCardFieldCount>());
}

CardBytes EncodeCard(const Card& card) {
  // Needs no initial value, as the encoders write all 378 bytes.
  CardBytes bytes;
  EncodeCard(card, bytes);
  return bytes;
}

// A damaged record does not survive decoding and encoding unchanged: a first name's length of 200
// comes back as 30.
Card DecodeCard(const CardBytes& bytes) {
  Card card;
  std::size_t offset = 0;
  for (const CardField& field : kCardFields) {
    field.assign(card, FieldText(bytes, {offset, field.capacity}));
    offset += 1 + field.capacity;
  }
  return card;
}

std::string CardKey(const Card& card) {
  std::string key(card.surname.view());
  key += ' ';
  key += card.firstName.view();
  return key;
}

CardSortKey SortKeyOf(const Card& card) { return SortKeyOfNames(card.surname.view(), card.firstName.view()); }

CardSortKey SortKeyOf(const CardBytes& record) {
  return SortKeyOfNames(FieldText(record, kSurnamePlace), FieldText(record, kFirstNamePlace));
}

SortedCards SortCards(const std::vector<Card>& cards) {
  SortedCards sorted;
  sorted.keys.reserve(cards.size());
  for (const Card& card : cards) sorted.keys.push_back(SortKeyOf(card));
  sorted.order.resize(cards.size());
  std::iota(sorted.order.begin(), sorted.order.end(), std::size_t{0});
  // The keys stay in the cards' order and only the indices move: surnames Novák, Adam, Novák with
  // equal first names give 1, 0, 2.
  std::ranges::stable_sort(sorted.order, [&](std::size_t a, std::size_t b) { return sorted.keys[a] < sorted.keys[b]; });
  return sorted;
}

}  // namespace dorano
