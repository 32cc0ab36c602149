// The twelve fields of a card by their numbers in the card form, the order
// the full-text search tests them in too (the shown order of the store's
// field table: the surname first, although the record stores the first name
// first).
#pragma once

#include <string_view>

#include "store/card.h"
#include "store/card_fields.h"

namespace dorano {

inline constexpr int kFormFieldCount = static_cast<int>(kCardFieldCount);

// number is 1..12 in form order: surname, first name, street, city, postcode,
// two telephones, e-mail, web, the three free fields.
std::string_view FormFieldText(const Card& card, int number);
// Stores text into field number, cut to the field's capacity.
void SetFormFieldText(Card& card, int number, std::string_view text);
// The field's capacity, which is also its input width in the form.
int FormFieldCapacity(int number);

}  // namespace dorano
