#include "cli/duplicate_cards.h"

#include <algorithm>
#include <array>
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
  for (int32_t index = 0; index < count; ++index) {
    Card stored;
    file.Read(index, stored);
    hashes_.emplace(HashOf(stored), -1 - index);
  }
}

bool DuplicateCards::Seen(const Card& card, std::size_t hash, const std::vector<Card>& taken) {
  const auto [first, last] = hashes_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (it->second >= 0) {
      if (taken[static_cast<std::size_t>(it->second)] == card) return true;
      continue;
    }
    Card stored;
    file_.Read(-1 - it->second, stored);
    if (stored == card) return true;
  }
  return false;
}

void DuplicateCards::RememberLast(std::size_t hash, const std::vector<Card>& taken) {
  hashes_.emplace(hash, static_cast<int32_t>(taken.size() - 1));
}

}  // namespace dorano
