#include "editing/search_scan.h"

#include <array>
#include <cstdint>
#include <string>

#include "editing/card_fields.h"
#include "platform/fatal_error.h"
#include "toolkit/czech_text.h"

namespace dorano {
namespace {

using UpperTable = std::array<uint8_t, 256>;

// CzechUpCase of every byte, so that a field is compared in its upper-case
// form without building that form as a string.
const UpperTable& CzechUpperTable() {
  static const UpperTable table = [] {
    UpperTable t{};
    for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = CzechUpCase(static_cast<uint8_t>(b));
    return t;
  }();
  return table;
}

// Whether upperText occurs in the CzechUpperString form of field.
bool FieldContains(std::string_view field, std::string_view upperText, const UpperTable& upper) {
  if (field.size() < upperText.size()) return false;
  const auto upperAt = [&](std::size_t i) { return upper[static_cast<uint8_t>(field[i])]; };
  const auto first = static_cast<uint8_t>(upperText[0]);
  for (std::size_t start = 0; start + upperText.size() <= field.size(); ++start) {
    if (upperAt(start) != first) continue;
    std::size_t i = 1;
    while (i < upperText.size() && upperAt(start + i) == static_cast<uint8_t>(upperText[i])) ++i;
    if (i == upperText.size()) return true;
  }
  return false;
}

// Reads record index of the card file into card; false when it cannot be
// read. Only this read's failure is caught: it ends the search quietly,
// while any other file failure still ends the program.
bool ReadScannedCard(CardFile& file, int32_t index, Card& card) {
  try {
    file.Read(index, card);
    return true;
  } catch (const FatalError&) {
    return false;
  }
}

}  // namespace

bool CardMatches(const Card& card, SearchMode mode, std::string_view upperText) {
  if (upperText.empty()) return false;
  const UpperTable& upper = CzechUpperTable();
  if (mode != SearchMode::FullText) {
    return FieldContains(FormFieldText(card, static_cast<int>(mode)), upperText, upper);
  }
  for (int number = 1; number <= kFormFieldCount; ++number) {
    if (FieldContains(FormFieldText(card, number), upperText, upper)) return true;
  }
  return false;
}

bool ScanCardFile(App& app, SearchMode mode) {
  AppState& state = app.state;
  const std::string upperText = CzechUpperString(state.searchText);
  CardFile& file = state.cardFile;
  // The scan reads to the end of the file: a piece shorter than a record
  // that ends a damaged file is read as well, and that read fails.
  const int32_t records = file.Count() + (file.HasPartialTail() ? 1 : 0);
  for (int32_t index = 0; index < records; ++index) {
    if (!ReadScannedCard(file, index, state.currentCard)) return false;
    if (!CardMatches(state.currentCard, mode, upperText)) continue;
    state.searchHits[state.hitCount] = static_cast<uint16_t>(index);
    if (++state.hitCount == kMaxCards) break;
  }
  return true;
}

}  // namespace dorano
