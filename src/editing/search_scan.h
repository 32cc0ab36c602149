// The search's scan: the search text prepared for matching, which fields a
// search mode looks in, and the pass through the open card file that
// collects the hits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/card.h"
#include "store/card_fields.h"
#include "store/card_file.h"

namespace dorano {

// The menu's choices in menu order; modes 1-4 are the form's fields 1-4.
enum class SearchMode { Surname = 1, FirstName, Street, City, FullText };

// A search text ready to be looked for in many fields: its CzechUpperString
// form and the skip table of a Horspool search, so that most bytes of a field
// that does not hold the text are never looked at.
class SearchPattern {
 public:
  // text: CP852, as typed.
  explicit SearchPattern(std::string_view text);
  // Whether the text lies within field, letter case ignored (both go through
  // CzechUpperString). An empty text lies in no field.
  bool FoundIn(std::string_view field) const;

 private:
  std::string upperText_;
  // By a field's byte at the window's last place: how far the window may
  // move on.
  std::array<uint8_t, 256> skip_{};
};

// The places of the fields a mode looks in, in record order.
std::vector<FieldPlace> SearchedPlaces(SearchMode mode);
// Whether the pattern lies within one of the places of record. The full text
// tests the twelve fields one at a time, so a text never matches across two
// of them.
bool RecordMatches(const CardBytes& record, const std::vector<FieldPlace>& places, const SearchPattern& pattern);

// Reads the card file record by record from its start and gives the 0-based
// positions of the cards that contain text (CP852), at most kMaxCards of them:
// the scan stops at the last one that fits. Nothing when a record could not
// be read; the scan ends there. An ending signal recorded meanwhile ends it
// with SignalTermination (platform/signals.h).
std::optional<std::vector<int32_t>> ScanCardFile(CardFile& file, SearchMode mode, std::string_view text);

}  // namespace dorano
