// Writes cards as CSV for spreadsheets and for the program's own import: UTF-8
// with a byte order mark, commas, CRLF, a header of the card form's captions
// and the card file's own captions of its free fields, one record per card.
// Card bytes go through the program's glyph table, so a control byte comes
// out as the glyph the screen shows for it and the file holds no control
// characters; the import turns the glyph back into the same byte.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "store/caption_file.h"
#include "store/card.h"
#include "store/card_fields.h"

namespace dorano {

// The most bytes one card's record can take: per field three bytes a byte,
// an apostrophe and two quotes (a doubled quote is one byte of the field),
// then the commas and the line end.
inline constexpr std::size_t kLongestCsvRecord = [] {
  std::size_t bytes = 2 + (kCardFieldCount - 1);
  for (const CardField& field : kCardFields) bytes += 3 * field.capacity + 3;
  return bytes;
}();

// text as one CSV cell: guarded against spreadsheet formulas, and quoted when
// it holds a delimiter, a quote or a line break, or begins or ends with a
// space.
std::string CsvCell(std::string_view text);

class CsvWriter {
 public:
  explicit CsvWriter(std::ostream& out) : out_(out) {}
  // The byte order mark and the header; captions: the card file's (CP852).
  void WriteHeader(const CustomLabels& captions);
  // One record, its cells what CsvCell makes of the fields in UTF-8.
  void Write(const Card& card);

 private:
  std::ostream& out_;
  // The record being built: room for the longest (three bytes a byte, and a
  // cell's guard and quotes), so that a card costs no allocation. The fields
  // are converted into it and made cells where they stand.
  std::array<char, kLongestCsvRecord> record_;
};

}  // namespace dorano
