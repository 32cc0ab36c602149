// The one converter from a Contact (whatever format it was read from) to a
// Card of a card file with known free-field captions, and the captions a new
// card file gets from an import. Every loss on the way is reported.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "exchange/contact/contact.h"
#include "exchange/contact/free_field_roles.h"
#include "store/caption_file.h"
#include "store/card.h"

namespace dorano {

// Converts the contacts of one card file. What depends only on the captions
// (which free field claims the organisation, the birthday and the note, and
// the fields' names in notices) is worked out once, not for every contact.
class ContactConverter {
 public:
  // captions: the target file's captions as they will be after the import.
  explicit ContactConverter(const CustomLabels& captions);

  // Makes card (overwritten whole) of contact, appending the converter's
  // notices to notices (the contact's own are left to the caller); false
  // when the contact was skipped (reported).
  bool Convert(const Contact& contact, Card& card, std::vector<ContactNotice>& notices) const;

 private:
  void FillFreeFields(const Contact& contact, bool organisationIsSurname, Card& card,
                      std::vector<ContactNotice>& notices) const;

  const std::optional<std::size_t>& SlotOf(FreeFieldRole role) const { return slots_[static_cast<std::size_t>(role)]; }

  std::array<std::string, 3> freeFieldNames_;
  // The free field that takes each role's values; nothing where no caption
  // claims the role.
  RoleSlots slots_;
};

struct ConvertedContact {
  std::optional<Card> card;  // nothing: the contact was skipped (reported)
  // The reader's notices of the contact, then the converter's.
  std::vector<ContactNotice> notices;
};

// One contact on its own, for a command that converts a single one.
ConvertedContact ContactToCard(const Contact& contact, const CustomLabels& captions);

// The captions of a card file created by an import whose first contact is
// first: the program's own captions when its export wrote them, otherwise
// Firma, Narozeniny and Poznámka. Captions cut to fit are reported.
CustomLabels CaptionsForNewFile(const Contact& first, std::vector<ContactNotice>& notices);

}  // namespace dorano
