/*
 * Matches free field captions to roles and back through one table. RoleSlotsOf asks RoleOfCaption
 * about each caption of a card file, and CaptionOfRole reads the table the other way, so a new
 * caption needs just a new entry here.
 */
#include "exchange/contact/free_field_roles.h"

#include <string>

#include "text/cp852.h"
#include "text/latin_base_letters.h"

namespace dorano {
namespace {

struct RoleCaption {
  std::string_view folded;  // as FoldForComparison gives it
  FreeFieldRole role;
  std::string_view caption;
};

// Both lookups stop at the first entry that fits. MOBIL and TELEFON 3 share a role and carry the
// same caption, so CaptionOfRole gives "Telefon 3" whichever comes first.
constexpr RoleCaption kRoleCaptions[] = {
    {"FIRMA", FreeFieldRole::kOrganisation, "Firma"},      {"NAROZENINY", FreeFieldRole::kBirthday, "Narozeniny"},
    {"POZNAMKA", FreeFieldRole::kNote, "Poznámka"},        {"TITUL", FreeFieldRole::kTitles, "Titul"},
    {"PREZDIVKA", FreeFieldRole::kNickname, "Přezdívka"},  {"FUNKCE", FreeFieldRole::kJobTitle, "Funkce"},
    {"E-MAIL 2", FreeFieldRole::kSecondEmail, "E-mail 2"}, {"TELEFON 3", FreeFieldRole::kThirdPhone, "Telefon 3"},
    {"MOBIL", FreeFieldRole::kThirdPhone, "Telefon 3"},    {"VYROCI", FreeFieldRole::kAnniversary, "Výročí"},
    {"SKUPINA", FreeFieldRole::kCategories, "Skupina"},    {"ZEME", FreeFieldRole::kCountry, "Země"},
};

}  // namespace

FreeFieldRole RoleOfCaption(std::string_view cp852Caption) {
  const std::string folded = FoldForComparison(Utf8FromCp852(cp852Caption));
  for (const RoleCaption& entry : kRoleCaptions)
    if (folded == entry.folded) return entry.role;
  return FreeFieldRole::kOther;
}

RoleSlots RoleSlotsOf(const CustomLabels& captions) {
  RoleSlots slots;
  // Going from the last field down lets an earlier one overwrite a later: with Firma in fields 0
  // and 2, the slot ends as 0.
  for (std::size_t i = captions.size(); i-- > 0;) {
    const FreeFieldRole role = RoleOfCaption(captions[i].view());
    if (role != FreeFieldRole::kOther) slots[static_cast<std::size_t>(role)] = i;
  }
  return slots;
}

std::string_view CaptionOfRole(FreeFieldRole role) {
  for (const RoleCaption& entry : kRoleCaptions)
    if (entry.role == role) return entry.caption;
  return {};
}

}  // namespace dorano
