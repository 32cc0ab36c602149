#include "editing/search_scan.h"

#include <algorithm>
#include <vector>

#include "platform/fatal_error.h"
#include "platform/signals.h"
#include "text/czech_text.h"

namespace dorano {
namespace {

using ByteTable = std::array<uint8_t, 256>;

// CzechUpCase of every byte, so that fields are compared in their upper-case
// form without building it.
const ByteTable& CzechUpperTable() {
  static const ByteTable table = [] {
    ByteTable t{};
    for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = CzechUpCase(static_cast<uint8_t>(b));
    return t;
  }();
  return table;
}

// Reads record index of the card file; false when it cannot be read. Only
// this read's failure is caught: it ends the search quietly, while any other
// file failure still ends the program.
bool ReadScannedRecord(CardFile& file, int32_t index, CardBytes& record) {
  try {
    file.ReadRaw(index, record);
    return true;
  } catch (const FatalError&) {
    return false;
  }
}

}  // namespace

SearchPattern::SearchPattern(std::string_view text) : upperText_(CzechUpperString(text)) {
  const ByteTable& upper = CzechUpperTable();
  const std::size_t length = upperText_.size();
  // A text holds at most 40 characters, so every skip fits a byte.
  ByteTable skipByCapital;
  skipByCapital.fill(static_cast<uint8_t>(length));
  for (std::size_t i = 0; i + 1 < length; ++i) {
    skipByCapital[static_cast<uint8_t>(upperText_[i])] = static_cast<uint8_t>(length - 1 - i);
  }
  for (std::size_t b = 0; b < skip_.size(); ++b) skip_[b] = skipByCapital[upper[b]];
}

bool SearchPattern::FoundIn(std::string_view field) const {
  const std::size_t length = upperText_.size();
  if (length == 0 || field.size() < length) return false;
  const ByteTable& upper = CzechUpperTable();
  const auto* bytes = reinterpret_cast<const uint8_t*>(field.data());
  const auto* text = reinterpret_cast<const uint8_t*>(upperText_.data());
  for (std::size_t start = 0; start + length <= field.size();) {
    const uint8_t last = bytes[start + length - 1];
    if (upper[last] == text[length - 1]) {
      std::size_t i = 0;
      while (i + 1 < length && upper[bytes[start + i]] == text[i]) ++i;
      if (i + 1 == length) return true;
    }
    start += skip_[last];
  }
  return false;
}

std::vector<FieldPlace> SearchedPlaces(SearchMode mode) {
  std::vector<FieldPlace> places;
  std::size_t offset = 0;
  for (const CardField& field : kCardFields) {
    if (mode == SearchMode::FullText || field.shownNumber == static_cast<int>(mode)) {
      places.push_back({offset, field.capacity});
    }
    offset += 1 + field.capacity;
  }
  return places;
}

bool RecordMatches(const CardBytes& record, const std::vector<FieldPlace>& places, const SearchPattern& pattern) {
  return std::any_of(places.begin(), places.end(), [&](FieldPlace p) { return pattern.FoundIn(FieldText(record, p)); });
}

std::optional<std::vector<int32_t>> ScanCardFile(CardFile& file, SearchMode mode, std::string_view text) {
  const SearchPattern pattern(text);
  const std::vector<FieldPlace> places = SearchedPlaces(mode);
  std::vector<int32_t> hits;
  // The records are matched as they lie in the file, without making a card
  // of each.
  CardBytes record;
  // A piece shorter than a record that ends a damaged file is no card.
  const int32_t records = file.Count();
  for (int32_t index = 0; index < records; ++index) {
    // A file of a billion records takes minutes: a hang-up meanwhile must
    // not leave the program scanning on without its terminal.
    EndIfTerminationRecorded();
    if (!ReadScannedRecord(file, index, record)) return std::nullopt;
    if (!RecordMatches(record, places, pattern)) continue;
    hits.push_back(index);
    if (hits.size() == static_cast<std::size_t>(kMaxCards)) break;
  }
  return hits;
}

}  // namespace dorano
