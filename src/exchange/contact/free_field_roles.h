// What a free field holds for the outside formats, told by its caption (in
// any letter case, with or without accents): the values a card has no field
// of its own for. Firma takes the organisation (vCard ORG), Narozeniny the
// birthday (BDAY), Poznámka the note (NOTE), Titul the titles around the name
// (N's prefix and suffix), Přezdívka NICKNAME, Funkce TITLE and ROLE, E-mail 2
// the second EMAIL, Telefon 3 or Mobil the third TEL, Výročí ANNIVERSARY,
// Skupina CATEGORIES and Země the address's country.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "store/caption_file.h"

namespace dorano {

enum class FreeFieldRole {
  kOther,
  kOrganisation,
  kBirthday,
  kNote,
  kTitles,
  kNickname,
  kJobTitle,
  kSecondEmail,
  kThirdPhone,
  kAnniversary,
  kCategories,
  kCountry,
};
inline constexpr std::size_t kFreeFieldRoleCount = static_cast<std::size_t>(FreeFieldRole::kCountry) + 1;

// caption as the caption file holds it (CP852).
FreeFieldRole RoleOfCaption(std::string_view cp852Caption);

// For each role, the first free field whose caption claims it; nothing where
// none does.
using RoleSlots = std::array<std::optional<std::size_t>, kFreeFieldRoleCount>;
RoleSlots RoleSlotsOf(const CustomLabels& captions);

// The caption that gives a free field the role (UTF-8), as the reports name
// it; empty for kOther.
std::string_view CaptionOfRole(FreeFieldRole role);

}  // namespace dorano
