#include "output/shown_fields.h"

#include "platform/cp852.h"

namespace dorano {

using namespace literals;

std::vector<ShownField> ShownFields(const Card& card, const CustomLabels& labels) {
  const ShownField optional[] = {
      {"Jméno"_cp, card.firstName}, {"Ulice"_cp, card.street},     {"Město"_cp, card.city},
      {"PSČ"_cp, card.postCode},    {"Telefon 1"_cp, card.phone1}, {"Telefon 2"_cp, card.phone2},
      {"E-mail"_cp, card.email},    {"WWW"_cp, card.web},          {labels[0], card.custom1},
      {labels[1], card.custom2},    {labels[2], card.custom3},
  };
  std::vector<ShownField> shown = {{"Příjmení"_cp, card.surname}};
  for (const ShownField& field : optional)
    if (!field.text.empty()) shown.push_back(field);
  return shown;
}

}  // namespace dorano
