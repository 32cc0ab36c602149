#include "exchange/contact/free_field_roles.h"

#include <string>

#include "text/cp852.h"
#include "text/latin_base_letters.h"

namespace dorano {

FreeFieldRole RoleOfCaption(std::string_view cp852Caption) {
  const std::string folded = FoldForComparison(Utf8FromCp852(cp852Caption));
  if (folded == "FIRMA") return FreeFieldRole::kOrganisation;
  if (folded == "NAROZENINY") return FreeFieldRole::kBirthday;
  if (folded == "POZNAMKA") return FreeFieldRole::kNote;
  return FreeFieldRole::kOther;
}

}  // namespace dorano
