#include "cli/csv_writer.h"

#include <vector>

#include "cli/csv_columns.h"
#include "cli/csv_formula_guard.h"
#include "platform/cp852.h"
#include "store/card_fields.h"

namespace dorano {
namespace {

void WriteRecord(const std::vector<std::string>& utf8Cells, const TextSink& sink) {
  std::string line;
  bool first = true;
  for (const auto& cell : utf8Cells) {
    if (!first) line += ',';
    first = false;
    line += CsvCell(cell);
  }
  line += "\r\n";
  sink(line);
}

}  // namespace

std::string CsvCell(std::string_view text) {
  std::string guarded = GuardedText(text);
  // A semicolon or a tab is quoted too, so that no cell can make a reader
  // take it for the delimiter.
  const bool quote = guarded.find_first_of(",;\t\"\r\n") != std::string::npos ||
                     (!guarded.empty() && (guarded.front() == ' ' || guarded.back() == ' '));
  if (!quote) return guarded;
  std::string cell = "\"";
  for (const char c : guarded) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + '"';
}

void WriteCsvHeader(const CustomLabels& captions, const TextSink& sink) {
  sink("\xEF\xBB\xBF");
  std::vector<std::string> cells = OwnFixedCaptions();
  for (const auto& caption : captions) cells.push_back(Utf8FromCp852(caption));
  WriteRecord(cells, sink);
}

void WriteCsvCard(const Card& card, const TextSink& sink) {
  std::vector<std::string> cells;
  cells.reserve(kShownFields.size());
  for (const CardField* field : kShownFields) cells.push_back(Utf8FromCp852(field->text(card)));
  WriteRecord(cells, sink);
}

}  // namespace dorano
