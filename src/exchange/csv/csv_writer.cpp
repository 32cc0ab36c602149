#include "exchange/csv/csv_writer.h"

#include <algorithm>
#include <array>

#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_formula_guard.h"
#include "store/card_fields.h"
#include "text/cp852.h"

namespace dorano {
namespace {

// A semicolon or a tab is quoted too, so that no cell can make a reader take
// it for the delimiter.
constexpr std::array<bool, 256> kQuotedChars = [] {
  std::array<bool, 256> quoted{};
  for (const char c : std::string_view(",;\t\"\r\n")) quoted[static_cast<uint8_t>(c)] = true;
  return quoted;
}();

bool NeedsQuotes(std::string_view text) {
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return true;
  return std::any_of(text.begin(), text.end(), [](char c) { return kQuotedChars[static_cast<uint8_t>(c)]; });
}

// Makes the UTF-8 from cell to end one cell, where it stands, and returns its
// end. Most cells need neither guard nor quotes (CsvCell gives them back as
// they are) and stay as they were converted; the others are made by CsvCell,
// which the record has room for.
char* MakeCellAt(char* cell, char* end) {
  const std::string_view text(cell, static_cast<std::size_t>(end - cell));
  if (!NeedsFormulaGuard(text) && !NeedsQuotes(text)) return end;
  const std::string made = CsvCell(text);
  return std::copy(made.begin(), made.end(), cell);
}

}  // namespace

std::string CsvCell(std::string_view text) {
  std::string guarded = GuardedText(text);
  if (!NeedsQuotes(guarded)) return guarded;
  std::string cell = "\"";
  std::string_view rest = guarded;
  for (auto quote = rest.find('"'); quote != std::string_view::npos; quote = rest.find('"')) {
    cell.append(rest.substr(0, quote + 1)) += '"';
    rest.remove_prefix(quote + 1);
  }
  cell.append(rest) += '"';
  return cell;
}

void CsvWriter::WriteHeader(const CustomLabels& captions) {
  std::string header = "\xEF\xBB\xBF";
  for (const std::string& caption : OwnFixedCaptions()) header += CsvCell(caption) + ',';
  for (const auto& caption : captions) header += CsvCell(Utf8FromCp852(caption)) + ',';
  header.back() = '\r';
  header += '\n';
  out_.write(header.data(), static_cast<std::streamsize>(header.size()));
}

void CsvWriter::Write(const Card& card) {
  char* end = record_.data();
  for (std::size_t i = 0; i < kShownFields.size(); ++i) {
    if (i > 0) *end++ = ',';
    const CardField& field = *kShownFields[i];
    // The record's room is counted from the capacities; a length byte set
    // past one by hand must not write beyond it.
    const std::string_view text = field.text(card).substr(0, field.capacity);
    char* const cell = end;
    end = MakeCellAt(cell, PutUtf8Glyphs(cell, text, kCp852Utf8));
  }
  *end++ = '\r';
  *end++ = '\n';
  out_.write(record_.data(), end - record_.data());
}

}  // namespace dorano
