/*
 * Turns UTF-8 help text into fixed-size records and reads the text of a record back.
 * EncodeHelpText cuts the text into lines, and EncodeLine fills one record for each and appends
 * faults to the shared list. A faulty line still yields a record, so one run reports the faults of
 * the whole text, and the caller must look at the errors before using the records.
 */
#include "toolkit/help_file.h"

#include <algorithm>
#include <cstdio>

#include "text/cp852.h"

namespace dorano {
namespace {

// The console rings, moves the cursor or starts a new line on these bytes
// instead of showing their glyphs (•, ◘, ◙, ♪), so a help line cannot hold them.
bool ConsoleActsOn(uint8_t byte) { return byte == 7 || byte == 8 || byte == 10 || byte == 13; }

std::string CodePoint(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

// Encodes one line into record, appending its faults to errors.
void EncodeLine(std::string_view line, int lineNumber, HelpRecord& record, std::vector<HelpTextError>& errors) {
  // The caller reuses one record for all lines, so the previous line's bytes must go.
  record.fill(0);
  std::size_t length = 0;
  std::size_t pos = 0;
  int column = 0;
  while (pos < line.size()) {
    const std::size_t start = pos;
    const char32_t cp = DecodeUtf8(line, pos);
    ++column;
    const std::string_view written = line.substr(start, pos - start);
    const auto byte = Cp852FromUnicode(cp);
    const auto fault = [&](const std::string& message) { errors.push_back({lineNumber, column, message}); };
    const auto quoted = [&] {
      return std::string("'").append(written).append("' (").append(CodePoint(cp)).append(")");
    };
    // U+FFFD stands for undecodable bytes here, but the text may also spell it out; only the
    // source bytes tell the two apart.
    if (cp == 0xFFFD && written != "\xEF\xBF\xBD") {
      fault("not valid UTF-8");
    } else if (cp < 0x20 || cp == 0x7F) {
      fault((cp == U'\t' ? "a tab" : "control character " + CodePoint(cp)) + " cannot be shown");
    } else if (!byte) {
      fault(quoted() + " is not in code page 852");
    } else if (ConsoleActsOn(*byte)) {
      fault(quoted() + " is a control byte in code page 852 and would not show");
    } else if (length < kHelpLineLength) {
      record[1 + length] = *byte;
    }
    // Rejected characters count too, so the length check sees the whole line.
    ++length;
  }
  if (length > kHelpLineLength) {
    errors.push_back({lineNumber, 0,
                      "line is " + std::to_string(length) + " characters long; a help line holds at most " +
                          std::to_string(kHelpLineLength)});
  }
  // An 80-character line is reported and stored with length 75.
  record[0] = static_cast<uint8_t>(std::min(length, kHelpLineLength));
}

}  // namespace

std::string_view HelpLineText(const HelpRecord& record) {
  // A length byte of 200 is cut to 75, keeping the view inside the record. The view points into
  // the record and must not outlive it.
  return {reinterpret_cast<const char*>(record.data() + 1), std::min<std::size_t>(record[0], kHelpLineLength)};
}

EncodedHelp EncodeHelpText(std::string_view utf8) {
  EncodedHelp encoded;
  int lineNumber = 0;
  HelpRecord record;
  while (!utf8.empty()) {
    // Without a further line break, find gives npos and the rest of the text is the line. A final
    // line break adds no empty line.
    const std::size_t end = std::min(utf8.find('\n'), utf8.size());
    std::string_view line = utf8.substr(0, end);
    utf8.remove_prefix(std::min(end + 1, utf8.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    EncodeLine(line, ++lineNumber, record, encoded.errors);
    encoded.records.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  if (lineNumber < kHelpPageLines) {
    encoded.errors.push_back({0, 0,
                              "the text has " + std::to_string(lineNumber) + " lines; one page of help needs " +
                                  std::to_string(kHelpPageLines)});
  }
  return encoded;
}

}  // namespace dorano
