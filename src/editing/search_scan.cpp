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

// CzechUpCase of every byte, so that the scan upper-cases a field into a
// buffer on the stack instead of a new string per field.
const UpperTable& CzechUpperTable() {
  static const UpperTable table = [] {
    UpperTable t{};
    for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = CzechUpCase(static_cast<uint8_t>(b));
    return t;
  }();
  return table;
}

bool FieldContains(std::string_view field, std::string_view upperText, const UpperTable& upper) {
  // Also spares the upper-casing of every field too short to hold the text.
  if (field.size() < upperText.size()) return false;
  std::array<char, 255> buffer;
  for (std::size_t i = 0; i < field.size(); ++i) {
    buffer[i] = static_cast<char>(upper[static_cast<uint8_t>(field[i])]);
  }
  return std::string_view(buffer.data(), field.size()).find(upperText) != std::string_view::npos;
}

// Reads record index of the card file into currentCard; false when it cannot
// be read. Only this read's failure is caught: it ends the search quietly,
// while any other file failure still ends the program.
bool ReadScannedCard(AppState& state, int32_t index) {
  try {
    state.cardFile.Read(index, state.currentCard);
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
  // The scan reads to the end of the file: a piece shorter than a record at
  // its end is read as well, and that read fails.
  const int32_t records = file.Count() + (file.HasPartialTail() ? 1 : 0);
  for (int32_t index = 0; index < records && state.hitCount < kMaxCards; ++index) {
    if (!ReadScannedCard(state, index)) return false;
    if (CardMatches(state.currentCard, mode, upperText)) {
      state.searchHits[state.hitCount] = static_cast<uint16_t>(index);
      ++state.hitCount;
    }
  }
  return true;
}

}  // namespace dorano
