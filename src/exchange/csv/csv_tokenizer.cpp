#include "exchange/csv/csv_tokenizer.h"

#include <utility>

namespace dorano {

CsvTokenizer::CsvTokenizer(char delimiter, RecordSink sink) : delimiter_(delimiter), sink_(std::move(sink)) {}

void CsvTokenizer::EndField() {
  fields_.push_back(std::move(field_));
  field_.clear();
}

void CsvTokenizer::EndRecord() {
  // A line with nothing on it is no record at all.
  if (recordBytes_ > 0) {
    EndField();
    sink_(CsvRecord{recordLine_, std::move(fields_)});
  }
  fields_.clear();
  field_.clear();
  recordBytes_ = 0;
  state_ = State::FieldStart;
}

std::optional<CsvSyntaxError> CsvTokenizer::Feed(std::string_view text) {
  if (error_) return error_;
  for (const char c : text) {
    const bool lfOfCrlf = afterCr_ && c == '\n';
    afterCr_ = c == '\r';
    if (lfOfCrlf) continue;
    const bool lineBreak = c == '\r' || c == '\n';
    if (lineBreak) ++line_;

    if (state_ == State::Quoted) {
      if (c == '"') {
        state_ = State::QuoteInQuoted;
      } else {
        // A line break inside a field is kept as one LF, whatever wrote it.
        field_.push_back(lineBreak ? '\n' : c);
      }
    } else if (state_ == State::QuoteInQuoted && c == '"') {
      field_.push_back('"');
      state_ = State::Quoted;
    } else if (c == delimiter_) {
      EndField();
      state_ = State::FieldStart;
    } else if (lineBreak) {
      EndRecord();
      recordLine_ = line_;
      continue;
    } else if (c == '"' && state_ == State::FieldStart) {
      state_ = State::Quoted;
      quoteLine_ = line_;
    } else {
      // Text after a closing quote, or a quote inside an unquoted field, is
      // taken as it stands, as spreadsheets do.
      field_.push_back(c);
      state_ = State::Unquoted;
    }
    if (++recordBytes_ > kMaxCsvRecordBytes) {
      error_ = CsvSyntaxError{CsvSyntaxError::Kind::RecordTooLong, recordLine_};
      return error_;
    }
  }
  return std::nullopt;
}

std::optional<CsvSyntaxError> CsvTokenizer::Finish() {
  if (error_) return error_;
  if (state_ == State::Quoted) {
    error_ = CsvSyntaxError{CsvSyntaxError::Kind::UnterminatedQuote, quoteLine_};
    return error_;
  }
  EndRecord();
  return std::nullopt;
}

}  // namespace dorano
