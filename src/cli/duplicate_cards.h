// Tells an imported card that is equal in every field to a card already in the
// card file or to one taken earlier in the same import. Only a hash of each
// card is kept; a card whose hash matches is compared field by field, so the
// check costs little memory at the file's limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "store/card.h"
#include "store/card_file.h"

namespace dorano {

class DuplicateCards {
 public:
  // Remembers every card of file (none when it is not open).
  explicit DuplicateCards(CardFile& file);

  // What Seen and RememberLast know a card by, worked out once per card.
  static std::size_t HashOf(const Card& card);
  // Whether card, of hash, equals a card of the file or one of taken.
  bool Seen(const Card& card, std::size_t hash, const std::vector<Card>& taken);
  // Remembers taken.back(), of hash, as taken by the import.
  void RememberLast(std::size_t hash, const std::vector<Card>& taken);

 private:
  CardFile& file_;
  // The value is an index into taken, or for a card of the file -1 - its record.
  std::unordered_multimap<std::size_t, int32_t> hashes_;
};

}  // namespace dorano
