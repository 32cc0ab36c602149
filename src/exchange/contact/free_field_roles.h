// What a free field holds for the outside formats, told by its caption:
// "Firma", "Narozeniny" and "Poznámka" (in any letter case, with or without
// accents) carry the organisation, the birthday and the note.
#pragma once

#include <string_view>

namespace dorano {

enum class FreeFieldRole { kOther, kOrganisation, kBirthday, kNote };

// caption as the caption file holds it (CP852).
FreeFieldRole RoleOfCaption(std::string_view cp852Caption);

}  // namespace dorano
