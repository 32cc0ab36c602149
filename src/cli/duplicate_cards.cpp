#include "cli/duplicate_cards.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <string_view>

#include "store/card_fields.h"

namespace dorano {

// Of every field's length and text, one after the other, so that cards equal
// in every field hash alike whatever their records held past the texts; the
// texts alone, not the record of mostly zeros.
std::size_t DuplicateCards::HashOf(const Card& card) {
  std::array<char, kCardSize> bytes;
  std::size_t size = 0;
  for (const CardField& field : kCardFields) {
    const std::string_view text = field.text(card);
    bytes[size++] = static_cast<char>(text.size());
    size = static_cast<std::size_t>(std::copy(text.begin(), text.end(), bytes.begin() + size) - bytes.begin());
  }
  return std::hash<std::string_view>{}(std::string_view(bytes.data(), size));
}

DuplicateCards::DuplicateCards(CardFile& file) : file_(file) {
  const int32_t count = file.Count();
  // Room from the start for as many cards as a card file can hold, so that
  // the table is not built again as the import goes.
  slots_.resize(std::bit_ceil(2 * static_cast<std::size_t>(std::max(count, kMaxCards))));
  for (int32_t index = 0; index < count; ++index) {
    Card stored;
    file.Read(index, stored);
    Remember(HashOf(stored), -1 - index);
  }
}

bool DuplicateCards::Seen(const Card& card, std::size_t hash, const std::vector<Card>& taken) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask; slots_[i].used; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash != hash) continue;
    if (slot.card >= 0) {
      if (taken[static_cast<std::size_t>(slot.card)] == card) return true;
      continue;
    }
    Card stored;
    file_.Read(-1 - slot.card, stored);
    if (stored == card) return true;
  }
  return false;
}

void DuplicateCards::RememberLast(std::size_t hash, const std::vector<Card>& taken) {
  Remember(hash, static_cast<int32_t>(taken.size() - 1));
}

void DuplicateCards::Remember(std::size_t hash, int32_t card) {
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.used) Remember(slot.hash, slot.card);
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].used) i = (i + 1) & mask;
  slots_[i] = {hash, card, true};
  ++used_;
}

}  // namespace dorano
