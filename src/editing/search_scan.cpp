#include "editing/search_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editing/card_fields.h"
#include "platform/fatal_error.h"
#include "toolkit/czech_text.h"

namespace dorano {
namespace {

// Records read from the card file at once: one read per chunk instead of one
// per card keeps a scan of a full file close to the cost of reading it.
constexpr int32_t kScanChunkRecords = 256;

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

// Reads count records from first on into chunk; false when they cannot be
// read. Only this read's failure is caught: it ends the search quietly,
// while any other file failure still ends the program.
bool ReadScannedRecords(CardFile& file, int32_t first, int32_t count, std::vector<uint8_t>& chunk) {
  try {
    file.ReadRawRecords(first, count, chunk);
    return true;
  } catch (const FatalError&) {
    return false;
  }
}

}  // namespace

bool RecordMatches(const CardBytes& record, SearchMode mode, std::string_view upperText) {
  if (upperText.empty()) return false;
  const UpperTable& upper = CzechUpperTable();
  if (mode != SearchMode::FullText) {
    return FieldContains(RecordFieldText(record, static_cast<int>(mode)), upperText, upper);
  }
  for (int number = 1; number <= kFormFieldCount; ++number) {
    if (FieldContains(RecordFieldText(record, number), upperText, upper)) return true;
  }
  return false;
}

bool ScanCardFile(App& app, SearchMode mode) {
  AppState& state = app.state;
  const std::string upperText = CzechUpperString(state.searchText);
  CardFile& file = state.cardFile;
  const int32_t count = file.Count();
  std::vector<uint8_t> chunk(static_cast<std::size_t>(kScanChunkRecords) * kCardSize);
  CardBytes record;
  bool collecting = true;
  for (int32_t first = 0; first < count && collecting; first += kScanChunkRecords) {
    const int32_t inChunk = std::min(kScanChunkRecords, count - first);
    if (!ReadScannedRecords(file, first, inChunk, chunk)) return false;
    for (int32_t i = 0; i < inChunk && collecting; ++i) {
      std::memcpy(record.data(), chunk.data() + static_cast<std::size_t>(i) * kCardSize, kCardSize);
      if (!RecordMatches(record, mode, upperText)) continue;
      state.searchHits[state.hitCount] = static_cast<uint16_t>(first + i);
      collecting = ++state.hitCount < kMaxCards;
    }
  }
  // Only the last card read is decoded: the scan's buffer is what it held.
  if (count > 0) state.currentCard = DecodeCard(record);
  // The piece shorter than a record that ends a damaged file is a card that
  // cannot be read, unless the scan stopped before it.
  return !collecting || !file.HasPartialTail();
}

}  // namespace dorano
