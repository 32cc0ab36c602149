// The cards an import makes of a run of contacts, kept with the notices in
// the source's order, so that runs made apart (on other threads, of other
// stretches of the source) can be taken in one after another as if the
// contacts had come one by one.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "exchange/contact/contact.h"
#include "exchange/contact/contact_to_card.h"
#include "store/caption_file.h"
#include "store/card.h"

namespace dorano {

struct MadeCard {
  Card card;
  std::size_t hash = 0;  // DuplicateCards::HashOf(card)
  long line = 0;         // the contact's first line
  // The contact came from the program's own export, whose cards are distinct
  // as the user keeps them: such cards are not merged with each other.
  bool fromOwnExport = false;
  // The run's notices [noticesFrom, noticesBefore) are those of the card's
  // contact, which come right before it.
  std::size_t noticesFrom = 0;
  std::size_t noticesBefore = 0;
};

struct MadeCards {
  // The notices of the contacts and of what lies between them, in order.
  std::vector<ContactNotice> notices;
  std::vector<MadeCard> cards;
  // Where among the notices the run's first contact begins (whose notices may
  // be preceded by those a new card file's captions give); none without a
  // contact.
  std::optional<std::size_t> firstContact;

  // Empties the run and keeps its buffers.
  void Clear() {
    notices.clear();
    cards.clear();
    firstContact.reset();
  }
};

// Makes the cards of one card file's import.
class CardMaker {
 public:
  // As ContactConverter takes them.
  explicit CardMaker(const CustomLabels& captions, bool captionsFromSource = false)
      : converter_(captions, captionsFromSource) {}

  // Appends to made what contact gives: its notices, the converter's, and its
  // card unless it was skipped.
  void Make(const Contact& contact, MadeCards& made) const;

 private:
  ContactConverter converter_;
};

}  // namespace dorano
