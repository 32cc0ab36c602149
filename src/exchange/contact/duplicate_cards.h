// Tells an imported card that is equal in every field to a card already in the
// card file or to one taken earlier in the same import. Only a hash of each
// card is kept; a card whose hash matches is compared field by field, so the
// check costs little memory at the file's limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/card.h"
#include "store/card_file.h"

namespace dorano {

class DuplicateCards {
 public:
  // Remembers every different card of file (none when it is not open).
  explicit DuplicateCards(CardFile& file);

  // What Seen and RememberLast know a card by, worked out once per card.
  static std::size_t HashOf(const Card& card);
  // Whether card, of hash, equals a card of the file or one of taken.
  bool Seen(const Card& card, std::size_t hash, const std::vector<Card>& taken);
  // Remembers taken.back(), of hash, as taken by the import.
  void RememberLast(std::size_t hash, const std::vector<Card>& taken);

 private:
  // An open-addressed table rather than a map's node per card: the import
  // remembers every card it takes. A hash that several cards share takes one
  // slot each, in the slots that follow. The slots are small and the table
  // grows with what it holds, so that it stays in the cache while the cards
  // taken stream past it: a slot of a table sized for a full card file was a
  // cache miss at nearly every look.
  struct Slot {
    uint32_t hash = 0;  // the hash's low half, which the table is indexed by
    // An index into taken + 1, or for a card of the file -1 - its record;
    // 0 for a free slot.
    int32_t card = 0;
  };
  void Remember(uint32_t hash, int32_t card);

  CardFile& file_;
  std::vector<Slot> slots_;  // a power of two of them, at most three quarters used
  std::size_t used_ = 0;
};

}  // namespace dorano
