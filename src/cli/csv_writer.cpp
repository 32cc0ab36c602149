#include "cli/csv_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cli/csv_columns.h"
#include "cli/csv_formula_guard.h"
#include "platform/cp852.h"
#include "store/card_fields.h"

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

// Makes the text record holds from start on one cell. Most cells need neither
// guard nor quotes (CsvCell gives them back as they are) and stay where they
// were converted; the others are made by CsvCell.
void MakeCellAt(std::string& record, std::size_t start) {
  const std::string_view text = std::string_view(record).substr(start);
  if (!NeedsFormulaGuard(text) && !NeedsQuotes(text)) return;
  const std::string cell = CsvCell(text);
  record.resize(start);
  record += cell;
}

}  // namespace

std::string CsvCell(std::string_view text) {
  std::string guarded = GuardedText(text);
  if (!NeedsQuotes(guarded)) return guarded;
  std::string cell = "\"";
  for (const char c : guarded) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + '"';
}

void CsvWriter::WriteHeader(const CustomLabels& captions) {
  out_.write("\xEF\xBB\xBF", 3);
  record_.clear();
  const std::vector<std::string>& fixed = OwnFixedCaptions();
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    if (i > 0) record_ += ',';
    const std::size_t start = record_.size();
    record_ += fixed[i];
    MakeCellAt(record_, start);
  }
  for (const auto& caption : captions) {
    record_ += ',';
    const std::size_t start = record_.size();
    AppendUtf8FromCp852(record_, caption);
    MakeCellAt(record_, start);
  }
  EndRecord();
}

void CsvWriter::Write(const Card& card) {
  record_.clear();
  for (std::size_t i = 0; i < kShownFields.size(); ++i) {
    if (i > 0) record_ += ',';
    const std::size_t start = record_.size();
    AppendUtf8FromCp852(record_, kShownFields[i]->text(card));
    MakeCellAt(record_, start);
  }
  EndRecord();
}

void CsvWriter::EndRecord() {
  record_ += "\r\n";
  out_.write(record_.data(), static_cast<std::streamsize>(record_.size()));
}

}  // namespace dorano
