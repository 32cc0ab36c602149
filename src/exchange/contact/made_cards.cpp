#include "exchange/contact/made_cards.h"

#include "exchange/contact/duplicate_cards.h"

namespace dorano {

void CardMaker::Make(const Contact& contact, MadeCards& made) const {
  const std::size_t noticesFrom = made.notices.size();
  if (!made.firstContact) made.firstContact = noticesFrom;
  made.notices.insert(made.notices.end(), contact.notices.begin(), contact.notices.end());
  // The card is made in its place, and taken back if it is skipped, rather
  // than made aside and copied there.
  MadeCard& taken = made.cards.emplace_back();
  if (!converter_.Convert(contact, taken.card, made.notices)) {
    made.cards.pop_back();
    return;
  }
  taken.hash = DuplicateCards::HashOf(taken.card);
  taken.line = contact.line;
  taken.fromOwnExport = contact.ownTexts || contact.fromOwnExport;
  taken.noticesFrom = noticesFrom;
  taken.noticesBefore = made.notices.size();
}

}  // namespace dorano
