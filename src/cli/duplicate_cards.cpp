#include "cli/duplicate_cards.h"

#include <functional>
#include <string_view>

namespace dorano {

// Of the encoded record, which holds zeros past each length: cards equal in
// every field hash alike whatever their records held past the texts.
std::size_t DuplicateCards::HashOf(const Card& card) {
  const CardBytes bytes = EncodeCard(card);
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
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
