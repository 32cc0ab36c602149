#include "editing/card_fields.h"

namespace dorano {
namespace {

// Calls visit with field number of card (Card or const Card); the numbers
// past the first eleven all name the third free field.
template <class CardType, class Visit>
decltype(auto) VisitFormField(CardType& card, int number, Visit&& visit) {
  switch (number) {
    case 1: return visit(card.surname);
    case 2: return visit(card.firstName);
    case 3: return visit(card.street);
    case 4: return visit(card.city);
    case 5: return visit(card.postCode);
    case 6: return visit(card.phone1);
    case 7: return visit(card.phone2);
    case 8: return visit(card.email);
    case 9: return visit(card.web);
    case 10: return visit(card.custom1);
    case 11: return visit(card.custom2);
    default: return visit(card.custom3);
  }
}

}  // namespace

std::string_view FormFieldText(const Card& card, int number) {
  return VisitFormField(card, number, [](const auto& field) { return field.view(); });
}

void SetFormFieldText(Card& card, int number, std::string_view text) {
  VisitFormField(card, number, [text](auto& field) { field.Assign(text); });
}

int FormFieldCapacity(int number) {
  static const Card kShape;
  return VisitFormField(kShape, number, [](const auto& field) { return static_cast<int>(field.kCapacity); });
}

}  // namespace dorano
