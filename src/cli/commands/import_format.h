// Which reader an import source needs: the format the user named, else the
// one its extension names, else vCard where a line BEGIN:VCARD shows it.
#pragma once

#include <optional>
#include <string_view>

#include "exchange/io/byte_source.h"

namespace dorano {

enum class ImportFormat { kVcard, kCsv };

// "vcard" or "csv", as --from takes them.
std::optional<ImportFormat> FormatNamed(std::string_view name);

// .vcf and .vcard give vCard, .csv CSV, in any letter case.
std::optional<ImportFormat> FormatOfExtension(std::string_view path);

// Whether some line of source is BEGIN:VCARD (in any letter case, with spaces
// or a byte order mark around it). Reads source to that line or to its end
// and rewinds it; 0 or errno.
int HoldsVcardLine(ByteSource& source, bool& found);

}  // namespace dorano
