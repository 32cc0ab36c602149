// The operations that change a card file: the sorted insertion, the deletion
// of one record and the emptying of the file. They work on the whole records;
// a part shorter than a record that ends a damaged file stays after them. They stage their changes in the
// card file; its Commit writes them. The card limit is kept here, so that no
// file grows past it whoever inserts.
#pragma once

#include <cstdint>
#include <vector>

#include "store/card.h"
#include "store/card_file.h"

namespace dorano {

// Whether the file holds as many cards as a file may hold (kMaxCards): the
// search's hit list and the status panel's free room count on the limit.
bool CardFileFull(CardFile& file);

struct Insertion {
  // The file was full (CardFileFull): nothing was staged.
  bool refused = false;
  // The card's 1-based number in the file once inserted.
  int32_t place = 0;
};

// Inserts card after every stored card whose key sorts before or equal to its
// own and before every card whose key sorts after it. The file must be open
// for changes. The scan goes through the file's whole records from its start.
[[nodiscard]] Insertion InsertCardSorted(CardFile& file, const Card& card);

// Inserts every card of cards where InsertCardSorted, called for each in
// turn, would put it, in one pass over the stored cards however many there
// are: after every card whose key sorts before or equal to its own, so new
// cards with equal keys keep their given order. Refused as a whole when the
// file would hold more than kMaxCards; then nothing is staged. The file reads
// the cards again when it commits (CardFile::StageInsertAll), so they must
// outlive the staged changes; a temporary vector is refused at compile time.
[[nodiscard]] bool InsertCardsSorted(CardFile& file, const std::vector<Card>& cards);
bool InsertCardsSorted(CardFile& file, std::vector<Card>&& cards) = delete;

// Takes record index (0-based) out and inserts card at its sorted place, as
// an edited card whose key may have changed moves: never refused, since the
// count does not grow. The card's 1-based number.
[[nodiscard]] int32_t ReplaceCardSorted(CardFile& file, int32_t index, const Card& card);

// Puts card in the place of record index (0-based), for a card whose key is
// the record's: the order stays sorted and the count as it is.
void ReplaceCardAt(CardFile& file, int32_t index, const Card& card);

// Removes record index (0-based, 0 <= index < count); removing the only card
// empties the file. A record that another program cut off since it was
// counted throws CardFileShrank, and nothing is staged.
void DeleteCardAt(CardFile& file, int32_t index);

// Makes the card file empty.
void EmptyCardFile(CardFile& file);

}  // namespace dorano
