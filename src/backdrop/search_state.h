// What a search leaves for the status panel to show while its result list is
// open: the text, what was searched and the hits.
#pragma once

#include <cstdint>
#include <vector>

#include "text/short_str.h"

namespace dorano {

struct SearchState {
  ShortStr<40> text;
  ShortStr<20> fieldLabel;
  // The 0-based record numbers of the hits, at most kMaxCards of them; a file
  // made elsewhere may hold far more records than that.
  std::vector<int32_t> hits;
};

}  // namespace dorano
