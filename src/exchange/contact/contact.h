// A contact as the outside formats carry it, before it becomes a card: UTF-8
// texts as the source gave them, every value of a kind in its order of
// preference (the preferred one first), and what went wrong while reading it.
// The vCard and CSV readers produce Contacts; one converter turns a Contact
// into a Card and reports what did not fit.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dorano {

// Something the reader met and the user should hear of: the source line it
// concerns (1-based) and a Czech text without the "dorano: SOURCE:LINE: "
// prefix, which the command adds.
enum class NoticeKind {
  kOther,
  kFieldCut,     // a text longer than its field was cut
  kCardDropped,  // a whole card was left out
  // A contact's own free fields are captioned otherwise than a new file's,
  // which took its captions from an earlier contact: said once an import.
  kCaptionsDisagree,
};

struct ContactNotice {
  long line = 0;
  std::string text;
  // What the import's summary counts the notice as.
  NoticeKind kind = NoticeKind::kOther;
};

struct ContactAddress {
  std::string street;  // with the extended address, if any, already joined
  std::string city;
  std::string postCode;
  std::string region;
  std::string country;
};

// A value of the source that no field of a card takes and no free field's
// caption claims: the property or column it came in, and its text.
struct UnmappedValue {
  std::string name;  // "IMPP", "X-ANDROID-CUSTOM", "ORG (další části)"
  std::string text;
};

struct Contact {
  // The line the contact starts on (BEGIN:VCARD, or the CSV record's first line).
  long line = 0;
  std::string surname;
  std::string firstName;
  std::string organisation;
  std::vector<ContactAddress> addresses;
  std::vector<std::string> phones;
  std::vector<std::string> emails;
  std::vector<std::string> webs;
  // As the source wrote it (19850412, 1985-04-12, --0412, 12. 4. 1985, ...);
  // the converter writes it as D. M. YYYY.
  std::string birthday;
  std::string note;
  // Values a card keeps only in a free field captioned for them
  // (free_field_roles.h), in UTF-8; empty where the source gave none.
  std::string titles;  // "doc. Ing., CSc.": those before the name, then after a comma those after it
  std::string nickname;
  std::string jobTitle;     // TITLE and ROLE
  std::string anniversary;  // as the source wrote it
  std::string categories;   // "rodina, práce"
  // Values with no place on a card at all, in the order met.
  std::vector<UnmappedValue> unmapped;
  // The program's own free fields and their captions, present only when the
  // source was written by the program's export.
  std::array<std::optional<std::string>, 3> freeFields;
  std::array<std::optional<std::string>, 3> freeFieldCaptions;
  // The texts are the program's own export read back: each is taken as it
  // stands, spaces and the glyphs of control bytes included, wherever the
  // code page has a byte for every character of it.
  bool ownTexts = false;
  // The contact is a card of the program's own export (its vCard's PRODID,
  // or ownTexts), which the import does not merge with another such card.
  bool fromOwnExport = false;
  std::vector<ContactNotice> notices;
};

// Empties every field of contact and keeps the buffers, so that a reader can
// fill one Contact card after card. A field added to Contact is emptied here.
inline void Clear(Contact& contact) {
  contact.line = 0;
  contact.surname.clear();
  contact.firstName.clear();
  contact.organisation.clear();
  contact.addresses.clear();
  contact.phones.clear();
  contact.emails.clear();
  contact.webs.clear();
  contact.birthday.clear();
  contact.note.clear();
  contact.titles.clear();
  contact.nickname.clear();
  contact.jobTitle.clear();
  contact.anniversary.clear();
  contact.categories.clear();
  contact.unmapped.clear();
  contact.freeFields.fill(std::nullopt);
  contact.freeFieldCaptions.fill(std::nullopt);
  contact.ownTexts = false;
  contact.fromOwnExport = false;
  contact.notices.clear();
}

}  // namespace dorano
