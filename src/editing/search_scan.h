// The search's scan: which fields a search mode looks in, the test of one card
// against the upper-cased search text, and the pass through the open card
// file that collects the hits.
#pragma once

#include <string_view>

#include "store/app.h"

namespace dorano {

// The menu's choices in menu order; modes 1-4 are the form's fields 1-4.
enum class SearchMode { Surname = 1, FirstName, Street, City, FullText };

// Whether upperText (in its CzechUpperString form) lies within one searched
// field of card, letter case ignored. The full text tests the twelve fields
// one at a time, so a text never matches across two of them. An empty text
// matches nothing.
bool CardMatches(const Card& card, SearchMode mode, std::string_view upperText);

// Reads the open card file record by record from its start into currentCard
// and records the 0-based positions of the cards that contain searchText in
// searchHits (hitCount of them, at most kMaxCards: the scan stops at the last
// one that fits). False when a record could not be read; the scan ends
// there.
bool ScanCardFile(App& app, SearchMode mode);

}  // namespace dorano
