// The one converter from a Contact (whatever format it was read from) to a
// Card of a card file with known free-field captions. Every loss on the way
// is reported.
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
  // captions: the target file's captions as they will be after the import;
  // captionsFromSource: they are a new file's, taken from the source
  // (new_file_captions.h), so that a contact whose own free fields are
  // captioned otherwise is told of.
  explicit ContactConverter(const CustomLabels& captions, bool captionsFromSource = false);

  // Makes card (overwritten whole) of contact, appending the converter's
  // notices to notices (the contact's own are left to the caller); false
  // when the contact was skipped (reported).
  bool Convert(const Contact& contact, Card& card, std::vector<ContactNotice>& notices) const;

 private:
  // Where the program's own free fields of a contact go: each to the field
  // of its caption (letter case and accents aside), from whichever place the
  // contact has it in, else to the field of its caption's role.
  struct OwnPlaces {
    std::array<std::optional<std::size_t>, 3> slotOf;  // of each own field; nothing: it finds none
    // The roles the own fields' captions give: their values are the own
    // fields', not the properties'.
    std::array<bool, kFreeFieldRoleCount> covered{};
  };
  OwnPlaces PlaceOwnFields(const Contact& contact) const;
  // The own fields whose captions are not those of their places, as a
  // notice lists them; empty where there are none.
  std::string Disagreement(const Contact& contact) const;
  void FillFreeFields(const Contact& contact, const OwnPlaces& places, bool organisationIsSurname, Card& card,
                      std::vector<ContactNotice>& notices) const;

  const std::optional<std::size_t>& SlotOf(FreeFieldRole role) const { return slots_[static_cast<std::size_t>(role)]; }

  std::array<std::string, 3> freeFieldNames_;
  // The free field that takes each role's values; nothing where no caption
  // claims the role.
  RoleSlots slots_;
  // Each free field's caption folded for comparison, and its role.
  std::array<std::string, 3> captionKeys_;
  std::array<FreeFieldRole, 3> roles_{};
  bool captionsFromSource_;
};

struct ConvertedContact {
  std::optional<Card> card;  // nothing: the contact was skipped (reported)
  // The reader's notices of the contact, then the converter's.
  std::vector<ContactNotice> notices;
};

// One contact on its own, for a command that converts a single one.
ConvertedContact ContactToCard(const Contact& contact, const CustomLabels& captions);

}  // namespace dorano
