// Splits CSV text (RFC 4180) into records as it arrives, in pieces of any size:
// quoted fields with doubled quotes and line breaks inside them, CRLF, LF or a
// lone CR between records. It knows nothing of headers or character sets; the
// text it is given is already UTF-8.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorano {

// No record of a contact comes near this; a longer one is a broken file (an
// unterminated quote, most often), and the bound keeps memory small.
inline constexpr std::size_t kMaxCsvRecordBytes = 1 << 20;

struct CsvRecord {
  long line = 0;  // the line the record starts on, 1-based
  std::vector<std::string> fields;
};

struct CsvSyntaxError {
  enum class Kind { UnterminatedQuote, RecordTooLong };
  Kind kind;
  long line;  // where the quoted field or the record starts
};

class CsvTokenizer {
 public:
  using RecordSink = std::function<void(CsvRecord&&)>;

  CsvTokenizer(char delimiter, RecordSink sink);

  // Takes the next piece of text and hands on every record it completes. Once
  // an error is returned, the tokenizer takes nothing more.
  std::optional<CsvSyntaxError> Feed(std::string_view text);
  // The end of the text: hands on the last record if no line break ended it.
  std::optional<CsvSyntaxError> Finish();

  // The line the text has reached, 1-based.
  long line() const { return line_; }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

  void EndField();
  void EndRecord();

  char delimiter_;
  RecordSink sink_;
  State state_ = State::FieldStart;
  // A CR was the last character, so an LF right after it belongs to it.
  bool afterCr_ = false;
  long line_ = 1;
  long recordLine_ = 1;
  long quoteLine_ = 0;
  std::size_t recordBytes_ = 0;
  std::string field_;
  std::vector<std::string> fields_;
  std::optional<CsvSyntaxError> error_;
};

}  // namespace dorano
