#include "store/card.h"

#include <algorithm>
#include <string_view>

namespace dorano {
namespace {

// Calls visit on every field in file order, so that encoding and decoding
// cannot disagree about the layout.
template <typename CardType, typename Visit>
void VisitFields(CardType& card, Visit&& visit) {
  visit(card.firstName);
  visit(card.surname);
  visit(card.street);
  visit(card.city);
  visit(card.postCode);
  visit(card.phone1);
  visit(card.phone2);
  visit(card.email);
  visit(card.web);
  visit(card.custom1);
  visit(card.custom2);
  visit(card.custom3);
}

}  // namespace

CardBytes EncodeCard(const Card& card) {
  CardBytes bytes{};
  std::size_t offset = 0;
  VisitFields(card, [&](const auto& field) {
    const std::string_view text = field.view().substr(0, field.kCapacity);
    bytes[offset] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
    offset += 1 + field.kCapacity;
  });
  return bytes;
}

Card DecodeCard(const CardBytes& bytes) {
  Card card;
  std::size_t offset = 0;
  VisitFields(card, [&](auto& field) {
    const std::size_t length = std::min<std::size_t>(bytes[offset], field.kCapacity);
    field.Assign({reinterpret_cast<const char*>(bytes.data()) + offset + 1, length});
    offset += 1 + field.kCapacity;
  });
  return card;
}

std::string CardKey(const Card& card) {
  std::string key(card.surname.view());
  key += ' ';
  key += card.firstName.view();
  return key;
}

}  // namespace dorano
