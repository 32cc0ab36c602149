#include "exchange/csv/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_contact.h"
#include "exchange/csv/csv_tokenizer.h"
#include "text/charset.h"
#include "text/czech_plural.h"

namespace dorano {
namespace {

constexpr std::size_t kPieceSize = 65536;
constexpr std::string_view kUtf8 = "UTF-8";
// Czech Excel and Outlook write it when they do not write UTF-8.
constexpr std::string_view kLegacyCharset = "WINDOWS-1250";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

CsvReadError ReadFailure(int errorNumber) {
  return {CsvReadError::Kind::ReadFailed, 0, "chyba při čtení (" + std::to_string(errorNumber) + ")", errorNumber, {}};
}

// How many bytes at the end of text begin a UTF-8 sequence that goes on past
// it, so that a check of the next piece can take them along.
std::size_t IncompleteUtf8Tail(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<uint8_t>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

// The first pass: whether the whole input is valid UTF-8.
int IsWholeInputUtf8(ByteSource& input, bool& valid) {
  std::array<char, kPieceSize> buffer;
  std::string carried;
  valid = true;
  while (true) {
    std::size_t count = 0;
    if (const int result = input.Read(buffer, count)) return result;
    if (count == 0) break;
    carried.append(buffer.data(), count);
    const std::size_t tail = IncompleteUtf8Tail(carried);
    if (!IsValidUtf8(std::string_view(carried).substr(0, carried.size() - tail))) {
      valid = false;
      return 0;
    }
    carried.erase(0, carried.size() - tail);
  }
  valid = IsValidUtf8(carried);
  return 0;
}

bool IsUsableCharset(const std::string& charset) {
  // The reader finds quotes, delimiters and line breaks as ASCII bytes before
  // it converts anything, so the character set must write ASCII as ASCII.
  constexpr std::string_view kProbe = "\t\n\r \",;'09AZaz";
  return ConvertToUtf8(kProbe, charset) == kProbe;
}

// The delimiter of the header that starts text: whichever of , ; and tab it
// holds most of outside quotes (a comma when none). Nothing while the header
// may still go on past text.
std::optional<char> HeaderDelimiter(std::string_view text, bool complete) {
  int commas = 0;
  int semicolons = 0;
  int tabs = 0;
  bool quoted = false;
  bool content = false;
  bool ended = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') {
      // Blank lines before the header do not end it.
      if (content) {
        ended = true;
        break;
      }
      continue;
    }
    content = true;
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  if (!ended && !complete) return std::nullopt;
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

std::string JoinedColumns(const std::vector<std::string>& columns) {
  std::string joined;
  for (const std::string& column : columns) joined += (joined.empty() ? "" : ", ") + column;
  return joined;
}

// The second pass, from converted text to contacts.
class CsvReading {
 public:
  CsvReading(std::string charset, bool alreadyUtf8, const ContactSink& sink)
      : charset_(std::move(charset)), alreadyUtf8_(alreadyUtf8), sink_(sink) {}

  CsvReadResult Run(ByteSource& input);

 private:
  void Convert(std::string_view raw);
  void Take(std::string_view text, bool complete);
  void OnRecord(CsvRecord&& record);
  void OnSyntaxError(const std::optional<CsvSyntaxError>& error);

  std::string charset_;
  bool alreadyUtf8_;
  const ContactSink& sink_;
  std::optional<CsvTokenizer> tokenizer_;
  char delimiter_ = ',';
  std::string head_;
  long rawLines_ = 0;
  std::optional<ColumnMap> columns_;
  std::optional<CsvReadError> error_;
};

CsvReadResult CsvReading::Run(ByteSource& input) {
  std::array<char, kPieceSize> buffer;
  std::string pending;
  bool start = true;
  bool end = false;
  while (!end && !error_) {
    std::size_t count = 0;
    if (const int result = input.Read(buffer, count)) {
      error_ = ReadFailure(result);
      break;
    }
    end = count == 0;
    pending.append(buffer.data(), count);
    if (start && (pending.size() >= kByteOrderMark.size() || end)) {
      // The mark of UTF-8 says nothing a code page could mean, whichever
      // character set the rest is in.
      if (pending.starts_with(kByteOrderMark)) pending.erase(0, kByteOrderMark.size());
      start = false;
    }
    if (start) continue;
    // Pieces end after a line break, so none cuts a character in two.
    std::size_t cut = pending.size();
    if (!end && pending.size() <= kMaxCsvRecordBytes) {
      const auto lf = pending.rfind('\n');
      if (lf == std::string::npos) continue;
      cut = lf + 1;
    }
    Convert(std::string_view(pending).substr(0, cut));
    pending.erase(0, cut);
  }
  if (!error_) Take({}, true);
  if (!error_ && tokenizer_) OnSyntaxError(tokenizer_->Finish());
  if (!error_ && !columns_) error_ = CsvReadError{CsvReadError::Kind::NoHeader, 0, "soubor nemá záhlaví", 0, {}};
  return {charset_, delimiter_, error_};
}

void CsvReading::Convert(std::string_view raw) {
  if (alreadyUtf8_) {
    Take(raw, false);
  } else if (const auto text = ConvertToUtf8(raw, charset_)) {
    Take(*text, false);
  } else {
    // Line by line to tell the user where. The lines before it are read
    // first, so that what is reported does not depend on how the input was
    // cut into pieces.
    long line = rawLines_ + 1;
    std::size_t start = 0;
    while (start < raw.size()) {
      const auto lf = raw.find('\n', start);
      const std::size_t next = lf == std::string_view::npos ? raw.size() : lf + 1;
      if (!ConvertToUtf8(raw.substr(start, next - start), charset_)) break;
      start = next;
      ++line;
    }
    if (const auto good = ConvertToUtf8(raw.substr(0, start), charset_)) Take(*good, false);
    if (!error_)
      error_ =
          CsvReadError{CsvReadError::Kind::InvalidBytes, line, "text není platný ve znakové sadě " + charset_, 0, {}};
  }
  rawLines_ += static_cast<long>(std::count(raw.begin(), raw.end(), '\n'));
}

void CsvReading::Take(std::string_view text, bool complete) {
  if (error_) return;
  if (!tokenizer_) {
    head_ += text;
    const auto delimiter = HeaderDelimiter(head_, complete || head_.size() > kMaxCsvRecordBytes);
    if (!delimiter) return;
    delimiter_ = *delimiter;
    tokenizer_.emplace(delimiter_, [this](CsvRecord&& record) { OnRecord(std::move(record)); });
    const std::string head = std::exchange(head_, {});
    OnSyntaxError(tokenizer_->Feed(head));
    return;
  }
  OnSyntaxError(tokenizer_->Feed(text));
}

void CsvReading::OnSyntaxError(const std::optional<CsvSyntaxError>& error) {
  if (!error || error_) return;
  if (error->kind == CsvSyntaxError::Kind::UnterminatedQuote) {
    error_ = CsvReadError{
        CsvReadError::Kind::UnterminatedQuote, error->line, "uvozovky otevřené na tomto řádku nejsou uzavřeny", 0, {}};
  } else {
    error_ = CsvReadError{CsvReadError::Kind::RecordTooLong,
                          error->line,
                          "záznam je delší než " + CzechCount(kMaxCsvRecordBytes, "bajt", "bajty", "bajtů"),
                          0,
                          {}};
  }
}

void CsvReading::OnRecord(CsvRecord&& record) {
  if (error_) return;
  if (!columns_) {
    ColumnMap map = RecogniseColumns(record.fields);
    if (!HasNameOrEmail(map)) {
      const auto understood = UnderstoodColumns(map, record.fields);
      error_ = CsvReadError{CsvReadError::Kind::UnknownHeader, record.line,
                            "záhlaví nemá sloupec se jménem ani s e-mailem; " +
                                (understood.empty() ? std::string("nerozpoznán žádný sloupec")
                                                    : "rozpoznané sloupce: " + JoinedColumns(understood)),
                            0, understood};
      return;
    }
    columns_ = std::move(map);
    return;
  }
  sink_(ContactFromRecord(*columns_, record));
}

}  // namespace

CsvReadResult ReadCsv(ByteSource& input, const std::string& charset, const ContactSink& sink) {
  std::string used = charset;
  bool alreadyUtf8 = false;
  if (charset.empty()) {
    bool valid = false;
    if (const int result = IsWholeInputUtf8(input, valid)) return {charset, ',', ReadFailure(result)};
    if (const int result = input.Rewind()) return {charset, ',', ReadFailure(result)};
    used = valid ? kUtf8 : kLegacyCharset;
    alreadyUtf8 = valid;
  } else if (!IsKnownCharset(charset)) {
    return {charset, ',',
            CsvReadError{CsvReadError::Kind::UnknownCharset, 0, "neznámá znaková sada " + charset, 0, {}}};
  } else if (!IsUsableCharset(charset)) {
    return {charset, ',',
            CsvReadError{CsvReadError::Kind::UnsuitableCharset,
                         0,
                         "znaková sada " + charset + " nezapisuje znaky ASCII po bajtech, pro CSV se nehodí",
                         0,
                         {}}};
  }
  return CsvReading(used, alreadyUtf8, sink).Run(input);
}

}  // namespace dorano
