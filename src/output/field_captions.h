// The captions the card form and the card view (and the text export) give the
// nine fields with fixed captions. The three free fields take theirs from the
// card file's caption file.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "store/card_fields.h"
#include "text/cp852.h"

namespace dorano {

struct FieldCaptions {
  // CP852. The form's caption ends in its colon; the view's has none.
  std::string_view form;
  std::string_view view;
};

// In the shown order: the captions of field.shownNumber are at its place - 1.
inline constexpr std::array<FieldCaptions, kFixedFieldCount> kFixedFieldCaptions = [] {
  using namespace literals;
  return std::array<FieldCaptions, kFixedFieldCount>{{
      {"Příjmení:"_cp, "Příjmení"_cp},
      {"Jméno:"_cp, "Jméno"_cp},
      {"Ulice a č.p.:"_cp, "Ulice"_cp},
      {"Město:"_cp, "Město"_cp},
      {"PSČ:"_cp, "PSČ"_cp},
      {"Telefon 1:"_cp, "Telefon 1"_cp},
      {"Telefon 2:"_cp, "Telefon 2"_cp},
      {"E-mail:"_cp, "E-mail"_cp},
      {"WWW:"_cp, "WWW"_cp},
  }};
}();

// field.freeField < 0.
constexpr const FieldCaptions& FixedCaptionsOf(const CardField& field) {
  return kFixedFieldCaptions[static_cast<std::size_t>(field.shownNumber - 1)];
}

}  // namespace dorano
