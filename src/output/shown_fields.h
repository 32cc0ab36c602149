// Which fields of a card the card view, the clipboard's view and the text
// export show, with their captions: the surname always, every other field
// only when it is not empty, in the order of the card.
#pragma once

#include <string_view>
#include <vector>

#include "store/caption_file.h"
#include "store/card.h"

namespace dorano {

// caption is CP852 without its colon, at most 14 characters; the views write
// it right-aligned in 15 columns and ":", the export in 14 and ": ", so every
// value starts in the same column whichever caption it has. Both views point
// into the card and the labels.
struct ShownField {
  std::string_view caption;
  std::string_view text;
};

std::vector<ShownField> ShownFields(const Card& card, const CustomLabels& labels);

}  // namespace dorano
