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
  // Remembers every card of file (none when it is not open).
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
  // slot each, in the slots that follow.
  struct Slot {
    std::size_t hash = 0;
    // An index into taken, or for a card of the file -1 - its record.
    int32_t card = 0;
    bool used = false;
  };
  void Remember(std::size_t hash, int32_t card);

  CardFile& file_;
  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::size_t used_ = 0;
};

}  // namespace dorano
