// Which reader an import source needs: the format the user named, else the
// one its extension names, else abook's book where its first lines show it,
// else vCard where a line BEGIN:VCARD shows it; and the files of a folder
// source.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/io/byte_source.h"
#include "platform/file_system.h"

namespace dorano {

enum class ImportFormat { kVcard, kCsv, kAbook };

// "vcard", "csv" or "abook", as --from takes them.
std::optional<ImportFormat> FormatNamed(std::string_view name);

// .vcf and .vcard give vCard, .csv CSV, in any letter case.
std::optional<ImportFormat> FormatOfExtension(std::string_view path);

// Whether some line of source is BEGIN:VCARD (in any letter case, with spaces
// or a byte order mark around it). Reads source to that line or to its end
// and rewinds it; 0 or errno.
int HoldsVcardLine(ByteSource& source, bool& found);

// The files a folder source gives, as khard and vdirsyncer keep one contact
// per file: the names of every .vcf (or .vcard) in folder, in any letter case, in the
// order of their bytes. 0 or errno.
int VcardFilesOf(FileSystem& fs, const std::string& folder, std::vector<std::string>& names);

// A file of folder as messages name it: "kniha/jan.vcf".
std::string PathInFolder(std::string_view folder, std::string_view name);

}  // namespace dorano
