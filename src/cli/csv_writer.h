// Writes cards as CSV for spreadsheets and for the program's own import: UTF-8
// with a byte order mark, commas, CRLF, a header of the card form's captions
// and the card file's own captions of its free fields, one record per card.
// Card bytes go through the program's glyph table, so a control byte comes
// out as the glyph the screen shows for it and the file holds no control
// characters; the import turns the glyph back into the same byte.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "store/caption_file.h"
#include "store/card.h"

namespace dorano {

using TextSink = std::function<void(std::string_view)>;

// text as one CSV cell: guarded against spreadsheet formulas, and quoted when
// it holds a delimiter, a quote or a line break, or begins or ends with a
// space.
std::string CsvCell(std::string_view text);

// The byte order mark and the header.
void WriteCsvHeader(const CustomLabels& captions, const TextSink& sink);
void WriteCsvCard(const Card& card, const TextSink& sink);

}  // namespace dorano
