#include "editing/card_fields.h"

#include <algorithm>
#include <array>
#include <cstddef>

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

// Where each field lies in a record, in form order. A Card is its record's
// bytes field after field (a length byte, then the capacity), so a field's
// place in the struct is its place in the record.
struct RecordPlace {
  std::size_t lengthAt;
  std::size_t capacity;
};

constexpr std::array<RecordPlace, kFormFieldCount> kRecordPlaces = {{
    {offsetof(Card, surname), decltype(Card::surname)::kCapacity},
    {offsetof(Card, firstName), decltype(Card::firstName)::kCapacity},
    {offsetof(Card, street), decltype(Card::street)::kCapacity},
    {offsetof(Card, city), decltype(Card::city)::kCapacity},
    {offsetof(Card, postCode), decltype(Card::postCode)::kCapacity},
    {offsetof(Card, phone1), decltype(Card::phone1)::kCapacity},
    {offsetof(Card, phone2), decltype(Card::phone2)::kCapacity},
    {offsetof(Card, email), decltype(Card::email)::kCapacity},
    {offsetof(Card, web), decltype(Card::web)::kCapacity},
    {offsetof(Card, custom1), decltype(Card::custom1)::kCapacity},
    {offsetof(Card, custom2), decltype(Card::custom2)::kCapacity},
    {offsetof(Card, custom3), decltype(Card::custom3)::kCapacity},
}};

}  // namespace

std::string_view FormFieldText(const Card& card, int number) {
  return VisitFormField(card, number, [](const auto& field) { return field.view(); });
}

void SetFormFieldText(Card& card, int number, std::string_view text) {
  VisitFormField(card, number, [text](auto& field) { field.Assign(text); });
}

int FormFieldCapacity(int number) {
  return static_cast<int>(kRecordPlaces[static_cast<std::size_t>(std::clamp(number, 1, kFormFieldCount) - 1)].capacity);
}

std::string_view RecordFieldText(const CardBytes& record, int number) {
  const RecordPlace& place = kRecordPlaces[static_cast<std::size_t>(std::clamp(number, 1, kFormFieldCount) - 1)];
  const std::size_t length = std::min<std::size_t>(record[place.lengthAt], place.capacity);
  return {reinterpret_cast<const char*>(record.data()) + place.lengthAt + 1, length};
}

}  // namespace dorano
