// The twelve fields of a card in the order the card form shows them and the
// full-text search tests them: the surname first, although the record stores
// the first name first. Fields are reached in a Card, or straight in the
// bytes of a card record, which spares the search decoding every card.
#pragma once

#include <string_view>

#include "store/card.h"

namespace dorano {

inline constexpr int kFormFieldCount = 12;

// number is 1..12 in form order: surname, first name, street, city, postcode,
// two telephones, e-mail, web, the three free fields.
std::string_view FormFieldText(const Card& card, int number);
// Stores text into field number, cut to the field's capacity.
void SetFormFieldText(Card& card, int number, std::string_view text);
// The field's capacity, which is also its input width in the form.
int FormFieldCapacity(int number);

// Field number of a card record, as DecodeCard gives it: a length byte above
// the field's capacity is read as the capacity.
std::string_view RecordFieldText(const CardBytes& record, int number);

}  // namespace dorano
