#include "editing/form_fields.h"

#include "store/card_fields.h"

namespace dorano {
namespace {

// The numbers outside the first eleven all name the third free field.
const CardField& FormField(int number) {
  const int place = number >= 1 && number < kFormFieldCount ? number : kFormFieldCount;
  return *kShownFields[static_cast<std::size_t>(place - 1)];
}

}  // namespace

std::string_view FormFieldText(const Card& card, int number) { return FormField(number).text(card); }

void SetFormFieldText(Card& card, int number, std::string_view text) { FormField(number).assign(card, text); }

int FormFieldCapacity(int number) { return static_cast<int>(FormField(number).capacity); }

}  // namespace dorano
