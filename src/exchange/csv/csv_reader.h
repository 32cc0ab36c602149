// Reads a CSV file of contacts: decides its character set (UTF-8 when the
// bytes are valid UTF-8, Windows-1250 otherwise, or the one the user names)
// and its delimiter (the one of , ; or tab its header holds most of), knows
// its columns from the header, and hands on one Contact per record as it goes,
// so that a long input never sits in memory as a whole.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/contact/contact.h"
#include "exchange/io/byte_source.h"

namespace dorano {

// What a reader that could not finish met: the input holds no contacts in a
// form it knows, and nothing read from it may be used.
struct CsvReadError {
  enum class Kind {
    ReadFailed,
    UnknownCharset,
    UnsuitableCharset,  // iconv knows it, but it does not keep ASCII bytes
    InvalidBytes,
    UnterminatedQuote,
    RecordTooLong,
    NoHeader,
    UnknownHeader,  // neither a name nor an e-mail column
  };
  Kind kind;
  long line = 0;  // 0 when the error has no line
  // In Czech, without the "dorano: SOURCE:LINE: " prefix.
  std::string text;
  int errorNumber = 0;  // of ReadFailed
  // Of UnknownHeader: the header cells that were understood.
  std::vector<std::string> understoodColumns;
};

struct CsvReadResult {
  std::string charset;  // the character set the input was read in
  char delimiter = ',';
  std::optional<CsvReadError> error;
};

using ContactSink = std::function<void(const Contact&)>;

// Hands every record after the header to sink as a Contact, in file order.
// charset names the input's character set (any name iconv knows whose ASCII
// is ASCII); empty lets the reader decide. The contacts handed on before an
// error are to be dropped.
CsvReadResult ReadCsv(ByteSource& input, const std::string& charset, const ContactSink& sink);

}  // namespace dorano
