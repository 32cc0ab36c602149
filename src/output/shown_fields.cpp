#include "output/shown_fields.h"

#include "output/field_captions.h"
#include "store/card_fields.h"

namespace dorano {

std::vector<ShownField> ShownFields(const Card& card, const CustomLabels& labels) {
  std::vector<ShownField> shown;
  for (const CardField* field : kShownFields) {
    const std::string_view text = field->text(card);
    // The surname, first of the shown order, stands even when empty.
    if (text.empty() && field->shownNumber != 1) continue;
    const std::string_view caption =
        field->freeField < 0 ? FixedCaptionsOf(*field).view : labels[static_cast<std::size_t>(field->freeField)].view();
    shown.push_back({caption, text});
  }
  return shown;
}

}  // namespace dorano
