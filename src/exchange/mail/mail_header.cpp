#include "exchange/mail/mail_header.h"

#include <optional>

#include "text/ascii_case.h"
#include "text/czech_plural.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

class HeaderLines {
 public:
  explicit HeaderLines(std::istream& in) : buffer_(in.rdbuf()) {}

  // The next line without its line break; nothing at the end of the stream.
  std::variant<std::optional<std::string>, MailError> Next() {
    if (!buffer_) return std::optional<std::string>{};
    std::string line;
    bool any = false;
    while (true) {
      const int c = buffer_->sbumpc();
      if (c == std::char_traits<char>::eof()) break;
      any = true;
      if (++bytesRead_ > kMaxMailHeaderBytes) return MailError{"hlavička zprávy je delší než 1 MB"};
      if (c == '\n') break;
      if (c == '\0') return MailError{"vstup není textová zpráva (obsahuje nulové bajty)"};
      line.push_back(static_cast<char>(c));
      if (line.size() > kMaxMailHeaderLineBytes)
        return MailError{"řádek " + std::to_string(lineNumber_ + 1) + " hlavičky zprávy je delší než " +
                         CzechCount(kMaxMailHeaderLineBytes, "bajt", "bajty", "bajtů")};
    }
    if (!any) return std::optional<std::string>{};
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return std::optional<std::string>{std::move(line)};
  }

  long lineNumber() const { return lineNumber_; }

 private:
  std::streambuf* buffer_;
  std::size_t bytesRead_ = 0;
  long lineNumber_ = 0;
};

bool IsContinuation(std::string_view line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// The field name of a header line, or nothing when the line is not a field (a
// continuation line names none). White space before the colon is the obsolete
// form and still read.
std::optional<std::string_view> FieldName(std::string_view line) {
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || IsContinuation(line)) return std::nullopt;
  const std::string_view name = Trimmed(line.substr(0, colon));
  if (name.empty()) return std::nullopt;
  for (const char c : name)
    if (c < 33 || c > 126) return std::nullopt;
  return name;
}

}  // namespace

std::variant<HeaderField, MailError> ReadHeaderField(std::istream& in, std::string_view name) {
  HeaderLines lines(in);
  std::optional<HeaderField> field;
  bool first = true;
  while (true) {
    auto next = lines.Next();
    if (auto* error = std::get_if<MailError>(&next)) return *error;
    auto& line = std::get<std::optional<std::string>>(next);
    if (!line) {
      if (first) return MailError{"na vstupu není žádná zpráva"};
      break;
    }
    if (field) {
      if (!IsContinuation(*line)) break;
      field->value += *line;
      continue;
    }
    if (first) {
      first = false;
      if (line->starts_with("From ")) continue;
      // What does not open with a header field is some other file.
      if (!FieldName(*line)) return MailError{"vstup není zpráva elektronické pošty (nezačíná hlavičkou)"};
    }
    if (line->empty()) break;
    const auto fieldName = FieldName(*line);
    if (fieldName && EqualsIgnoringCase(*fieldName, name))
      field = HeaderField{line->substr(line->find(':') + 1), lines.lineNumber()};
  }
  if (!field) return MailError{"zpráva nemá v hlavičce pole " + std::string(name) + ":"};
  return *field;
}

}  // namespace dorano
