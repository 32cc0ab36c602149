/*
 * Folds a caption to capitals without accents and compares it whole: "poznámka" becomes POZNAMKA
 * and matches, while "Firmy" stays kOther.
 */
#include "cli/free_field_roles.h"

#include <string>

#include "cli/latin_base_letters.h"
#include "platform/cp852.h"

namespace dorano {

FreeFieldRole RoleOfCaption(std::string_view cp852Caption) {
  const std::string folded = FoldForComparison(Utf8FromCp852(cp852Caption));
  if (folded == "FIRMA") return FreeFieldRole::kOrganisation;
  if (folded == "NAROZENINY") return FreeFieldRole::kBirthday;
  if (folded == "POZNAMKA") return FreeFieldRole::kNote;
  return FreeFieldRole::kOther;
}

}  // namespace dorano
