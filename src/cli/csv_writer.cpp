#include "cli/csv_writer.h"

#include <array>

#include "cli/csv_columns.h"
#include "cli/csv_formula_guard.h"
#include "platform/cp852.h"

namespace dorano {
namespace {

template <typename Texts>
void WriteRecord(const Texts& utf8Cells, const TextSink& sink) {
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
  const std::string guarded = GuardedText(text);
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
  std::array<std::string, kOwnFixedCaptions.size() + 3> cells;
  for (std::size_t i = 0; i < kOwnFixedCaptions.size(); ++i) cells[i] = kOwnFixedCaptions[i];
  for (std::size_t i = 0; i < captions.size(); ++i) cells[kOwnFixedCaptions.size() + i] = Utf8FromCp852(captions[i]);
  WriteRecord(cells, sink);
}

void WriteCsvCard(const Card& card, const TextSink& sink) {
  // Form order: the surname first.
  const std::array<std::string_view, 12> fields = {
      card.surname, card.firstName, card.street, card.city,    card.postCode, card.phone1,
      card.phone2,  card.email,     card.web,    card.custom1, card.custom2,  card.custom3,
  };
  std::array<std::string, fields.size()> cells;
  for (std::size_t i = 0; i < fields.size(); ++i) cells[i] = Utf8FromCp852(fields[i]);
  WriteRecord(cells, sink);
}

}  // namespace dorano
