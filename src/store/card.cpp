#include "store/card.h"

#include <algorithm>
#include <string_view>

#include "store/card_fields.h"

namespace dorano {
CardBytes EncodeCard(const Card& card) {
  CardBytes bytes{};
  std::size_t offset = 0;
  for (const CardField& field : kCardFields) {
    const std::string_view text = field.text(card).substr(0, field.capacity);
    bytes[offset] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
    offset += 1 + field.capacity;
  }
  return bytes;
}

Card DecodeCard(const CardBytes& bytes) {
  Card card;
  std::size_t offset = 0;
  for (const CardField& field : kCardFields) {
    field.assign(card, FieldText(bytes, {offset, field.capacity}));
    offset += 1 + field.capacity;
  }
  return card;
}

std::string CardKey(const Card& card) {
  std::string key(card.surname.view());
  key += ' ';
  key += card.firstName.view();
  return key;
}

}  // namespace dorano
