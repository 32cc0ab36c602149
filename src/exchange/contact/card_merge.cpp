/*
 * Matches cards by normalised keys and fills one card from another. The constructor reads the
 * captions to settle which fields form the e-mail set and the phone set, and the other methods
 * follow those sets. KeysOf and SameByName serve the matching. Merge handles the remaining fields
 * position by position, then gives each set to MergeSet, where a value may move to another field
 * of its set.
 */
#include "exchange/contact/card_merge.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "exchange/contact/free_field_roles.h"
#include "exchange/contact/phone_kind.h"
#include "store/card_fields.h"
#include "text/field_text.h"

namespace dorano {
namespace {

// Record-order indices of the fields with fixed captions.
constexpr std::size_t kPhone1 = 5;
constexpr std::size_t kPhone2 = 6;
constexpr std::size_t kEmail = 7;
constexpr std::size_t kFirstFreeField = 9;

// The order must follow the record, because the constructor copies these names by index and
// conflicts look them up by field number.
constexpr std::array<std::string_view, kFirstFreeField> kFixedNames = {
    "Jméno", "Příjmení", "Ulice", "Město", "PSČ", "Telefon 1", "Telefon 2", "E-mail", "WWW"};

std::string_view Text(std::size_t field, const Card& card) { return kCardFields[field].text(card); }

}  // namespace

// Blanks are dropped wherever they stand, and only A to Z are folded; other CP852 bytes stay as
// they are.
std::string EmailKey(std::string_view cp852) {
  std::string key;
  for (const char c : cp852)
    if (c != ' ') key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return key;
}

// "+420 123 456 789" and "00420 123 456 789" both give 123456789. Without the plus or the zeros,
// 420123456789 stays whole, since nothing marks its first digits as a prefix.
std::string PhoneKey(std::string_view cp852) {
  std::string digits;
  for (const char c : cp852)
    if (c >= '0' && c <= '9') digits += c;
  const std::size_t plus = cp852.find_first_not_of(' ');
  if (plus != std::string_view::npos && cp852[plus] == '+' && digits.starts_with("420")) return digits.substr(3);
  if (digits.starts_with("00420")) return digits.substr(5);
  return digits;
}

// The sets start with the fixed fields and a claimed free field is appended, so MergeSet fills the
// fixed ones first. Slot 0 of the captions is field 9.
CardMerger::CardMerger(const CustomLabels& captions) : emailFields_{kEmail}, phoneFields_{kPhone1, kPhone2} {
  for (std::size_t i = 0; i < kFixedNames.size(); ++i) fieldNames_[i] = kFixedNames[i];
  for (std::size_t slot = 0; slot < captions.size(); ++slot)
    fieldNames_[kFirstFreeField + slot] =
        captions[slot].empty() ? "Vlastní " + std::to_string(slot + 1) : FieldUtf8(captions[slot].view());
  const RoleSlots slots = RoleSlotsOf(captions);
  if (const auto slot = slots[static_cast<std::size_t>(FreeFieldRole::kSecondEmail)])
    emailFields_.push_back(kFirstFreeField + *slot);
  if (const auto slot = slots[static_cast<std::size_t>(FreeFieldRole::kThirdPhone)])
    phoneFields_.push_back(kFirstFreeField + *slot);
}

bool CardMerger::InSet(std::size_t field) const {
  return std::ranges::count(emailFields_, field) + std::ranges::count(phoneFields_, field) > 0;
}

std::string CardMerger::KeyOf(std::size_t field, const Card& card) const {
  if (std::ranges::count(emailFields_, field)) return EmailKey(Text(field, card));
  if (std::ranges::count(phoneFields_, field)) return PhoneKey(Text(field, card));
  return std::string(Text(field, card));
}

MatchKeys CardMerger::KeysOf(const Card& card) const {
  MatchKeys keys;
  for (const std::size_t field : emailFields_)
    if (std::string key = KeyOf(field, card); !key.empty()) keys.emails.push_back(std::move(key));
  // Only a mobile is one person's: a home or office line is shared by all who
  // live or work there.
  for (const std::size_t field : phoneFields_)
    if (std::string key = KeyOf(field, card); !key.empty() && IsMobileNumber(Text(field, card)))
      keys.phones.push_back(std::move(key));
  // The zero byte keeps the boundary between the names in the key: surname "AB" with first name
  // "C" must not equal "A" with "BC".
  if (!card.surname.empty()) keys.name = std::string(card.surname.view()) + '\0' + std::string(card.firstName.view());
  return keys;
}

bool CardMerger::SameByName(const Card& a, const Card& b) const {
  if (a.surname.empty() || a.surname != b.surname || a.firstName != b.firstName) return false;
  for (std::size_t field = 0; field < kCardFieldCount; ++field) {
    // A value that only one card has is no difference; the merge can fill it in.
    if (Text(field, a).empty() || Text(field, b).empty()) continue;
    // Fields are compared at the same position, even within a set: different numbers in Telefon 1
    // make the cards differ although one of them may recur in the other's Telefon 2.
    if (KeyOf(field, a) != KeyOf(field, b)) return false;
  }
  return true;
}

// Each of other's values of the set that the card lacks goes to the set's
// first empty field that holds it whole.
void CardMerger::MergeSet(const FieldSet& set, const Card& other, MergedCard& merged) const {
  for (const std::size_t from : set) {
    const std::string_view value = Text(from, other);
    const std::string key = KeyOf(from, other);
    if (key.empty()) continue;
    // The search runs over the merged card, not the original, so a number that other holds in two
    // fields is placed once and then found here.
    if (std::ranges::any_of(set, [&](std::size_t field) { return KeyOf(field, merged.card) == key; })) continue;
    const auto free = std::ranges::find_if(set, [&](std::size_t field) {
      return Text(field, merged.card).empty() && value.size() <= kCardFields[field].capacity;
    });
    if (free != set.end()) {
      kCardFields[*free].assign(merged.card, value);
      continue;
    }
    // The kept value is empty because no single field of the set stands against this one.
    merged.conflicts.push_back({fieldNames_[from], "", FieldUtf8(value)});
  }
}

MergedCard CardMerger::Merge(const Card& card, const Card& other) const {
  MergedCard merged{card, {}};
  for (std::size_t field = 0; field < kCardFieldCount; ++field) {
    const std::string_view value = Text(field, other);
    // Set fields are left to MergeSet, as a position by position comparison would report a
    // conflict for two different values in Telefon 1 even while Telefon 2 is free.
    if (InSet(field) || value.empty()) continue;
    const std::string_view kept = Text(field, card);
    if (kept.empty()) {
      kCardFields[field].assign(merged.card, value);
    } else if (kept != value) {
      // The first card's value stays, so the order of the arguments decides which of two differing
      // values survives.
      merged.conflicts.push_back({fieldNames_[field], FieldUtf8(kept), FieldUtf8(value)});
    }
  }
  MergeSet(emailFields_, other, merged);
  MergeSet(phoneFields_, other, merged);
  return merged;
}

}  // namespace dorano
