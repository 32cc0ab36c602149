#include "exchange/contact/duplicate_cards.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

#include "store/card_fields.h"

namespace dorano {
namespace {

constexpr std::size_t kWord = sizeof(uint64_t);

// Eight bytes 0xFF, then eight zeros: from kKeepFirst[8 - n] on, a word's
// mask that keeps its first n bytes in memory order, whatever the byte order.
constexpr std::array<unsigned char, 2 * kWord> kKeepFirst = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Every field's length and each word of its text are weighed by a multiplier
// of their own and summed: the products do not wait for one another, where a
// hash that mixed in one word after another took a chain of multiplications
// per card. Odd multipliers keep a change of one word a change of the sum.
constexpr std::size_t kWeightsPerField = [] {
  std::size_t most = 0;
  for (const CardField& field : kCardFields) most = std::max(most, field.capacity);
  return 1 + (most + kWord - 1) / kWord;
}();

constexpr std::array<uint64_t, kCardFieldCount* kWeightsPerField> kWeights = [] {
  std::array<uint64_t, kCardFieldCount * kWeightsPerField> weights{};
  uint64_t state = 0;
  for (uint64_t& weight : weights) {
    // SplitMix64, a fixed sequence that looks random.
    state += 0x9E3779B97F4A7C15u;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    weight = (z ^ (z >> 31)) | 1;
  }
  return weights;
}();

// Spreads every bit of the sum over its low half, which indexes the table
// (the low bits of the products depend on the low bits of the words alone).
uint64_t Finish(uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDu;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53u;
  return hash ^ (hash >> 33);
}

// A field's length and its text, eight bytes at a time, weighed. The text
// lies at the start of the field's capacity, so a word is read from there
// whole (the last, shorter one where the capacity ends) and masked to the
// text: the bytes past it are not part of the card.
template <std::size_t field>
uint64_t WeighField(const Card& card) {
  constexpr std::size_t capacity = kCardFields[field].capacity;
  const uint64_t* const weights = kWeights.data() + field * kWeightsPerField;
  const std::string_view text = kCardFields[field].text(card);
  const auto keepOf = [&](std::size_t at) {
    uint64_t keep;
    std::memcpy(&keep, kKeepFirst.data() + kWord - std::min(kWord, text.size() - at), kWord);
    return keep;
  };
  uint64_t sum = text.size() * weights[0];
  std::size_t at = 0;
  for (; at + kWord <= capacity && at < text.size(); at += kWord) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, kWord);
    sum += (word & keepOf(at)) * weights[1 + at / kWord];
  }
  if constexpr (capacity % kWord != 0) {
    if (at < text.size()) {
      uint64_t word = 0;
      std::memcpy(&word, text.data() + at, capacity % kWord);
      sum += (word & keepOf(at)) * weights[1 + at / kWord];
    }
  }
  return sum;
}

// Each field's text named at compile time, so that its reading is inlined.
template <std::size_t... field>
uint64_t WeighFields(const Card& card, std::index_sequence<field...>) {
  return (WeighField<field>(card) + ...);
}

constexpr std::size_t kFirstSlots = 1024;

}  // namespace

// Of every field's length and text, one after the other, so that cards equal
// in every field hash alike whatever their records held past the texts; the
// texts alone, not the record of mostly zeros.
std::size_t DuplicateCards::HashOf(const Card& card) {
  return Finish(WeighFields(card, std::make_index_sequence<kCardFieldCount>()));
}

DuplicateCards::DuplicateCards(CardFile& file) : file_(file) {
  const int32_t count = file.Count();
  slots_.resize(std::max(kFirstSlots, std::bit_ceil(2 * static_cast<std::size_t>(count))));
  // A card equal to one remembered is not remembered again: a file of many
  // equal records would otherwise pile them into one run of slots that every
  // later look goes through.
  const std::vector<Card> noneTaken;
  Card stored;
  for (int32_t index = 0; index < count; ++index) {
    file.Read(index, stored);
    const std::size_t hash = HashOf(stored);
    if (!Seen(stored, hash, noneTaken)) Remember(static_cast<uint32_t>(hash), -1 - index);
  }
}

bool DuplicateCards::Seen(const Card& card, std::size_t hash, const std::vector<Card>& taken) {
  const auto low = static_cast<uint32_t>(hash);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = low & mask; slots_[i].card != 0; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash != low) continue;
    if (slot.card > 0) {
      if (taken[static_cast<std::size_t>(slot.card - 1)] == card) return true;
      continue;
    }
    Card stored;
    file_.Read(-1 - slot.card, stored);
    if (stored == card) return true;
  }
  return false;
}

void DuplicateCards::RememberLast(std::size_t hash, const std::vector<Card>& taken) {
  Remember(static_cast<uint32_t>(hash), static_cast<int32_t>(taken.size()));
}

void DuplicateCards::Remember(uint32_t hash, int32_t card) {
  if (4 * (used_ + 1) > 3 * slots_.size()) {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.card != 0) Remember(slot.hash, slot.card);
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].card != 0) i = (i + 1) & mask;
  slots_[i] = {hash, card};
  ++used_;
}

}  // namespace dorano
