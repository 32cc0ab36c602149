// The one converter from a Contact (whatever format it was read from) to a
// Card of a card file with known free-field captions, and the captions a new
// card file gets from an import. Every loss on the way is reported.
#pragma once

#include <optional>
#include <vector>

#include "cli/contact.h"
#include "store/caption_file.h"
#include "store/card.h"

namespace dorano {

struct ConvertedContact {
  std::optional<Card> card;  // nothing: the contact was skipped (reported)
  // The reader's notices of the contact, then the converter's.
  std::vector<ContactNotice> notices;
};

// captions: the target file's captions as they will be after the import.
ConvertedContact ContactToCard(const Contact& contact, const CustomLabels& captions);

// The captions of a card file created by an import whose first contact is
// first: the program's own captions when its export wrote them, otherwise
// Firma, Narozeniny and Poznámka. Captions cut to fit are reported.
CustomLabels CaptionsForNewFile(const Contact& first, std::vector<ContactNotice>& notices);

}  // namespace dorano
