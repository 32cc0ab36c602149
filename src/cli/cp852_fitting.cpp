#include "cli/cp852_fitting.h"

#include <algorithm>
#include <cstdio>

#include "cli/latin_base_letters.h"
#include "platform/cp852.h"

namespace dorano {
namespace {

bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

bool IsCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

// The byte that stands for c with nothing to report, if any.
std::optional<char> OwnByte(char32_t c) {
  if (c == '\t' || c == '\n' || c == '\r') return ' ';
  // Bytes below 32 are glyphs in the code page but control characters to
  // everything else, so no text is given them.
  const auto byte = c >= 0x20 && c != 0x7F ? Cp852FromUnicode(c) : std::nullopt;
  if (byte && *byte >= 0x20 && *byte != 0x7F) return static_cast<char>(*byte);
  return std::nullopt;
}

// Without its leading and trailing spaces, in its own buffer.
std::string TrimmedInPlace(std::string text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  text.resize(text.find_last_not_of(' ') + 1);
  text.erase(0, begin);
  return text;
}

// Typographic punctuation that plain text writes with ASCII.
std::string_view PlainPunctuation(char32_t c) {
  switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201A: return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E: return "\"";
    case 0x2013:
    case 0x2014:
    case 0x2212: return "-";
    case 0x2026: return "...";
    default: return {};
  }
}

}  // namespace

std::string FitToCp852(std::string_view utf8, std::size_t capacity, std::string_view fieldName, long line,
                       std::vector<ContactNotice>& notices) {
  std::string bytes;
  bytes.reserve(utf8.size());
  // Each character is reported once per field, however often it occurs.
  std::vector<std::string_view> reported;
  const auto report = [&](std::string_view character, std::string text) {
    if (std::find(reported.begin(), reported.end(), character) != reported.end()) return;
    reported.push_back(character);
    notices.push_back({line, std::move(text) + " v poli " + std::string(fieldName)});
  };
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (const char plain = utf8[pos]; IsPrintableAscii(plain)) {
      bytes.push_back(plain);
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(utf8, pos);
    if (const auto own = OwnByte(c)) {
      bytes.push_back(*own);
      continue;
    }
    const std::string_view character = utf8.substr(start, pos - start);
    if (IsCombiningMark(c)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      report(character, std::string("diakritické znaménko ") + code + " vynecháno");
      continue;
    }
    std::string_view replacement = BaseLetters(c);
    if (replacement.empty()) replacement = PlainPunctuation(c);
    if (replacement.empty()) replacement = "?";
    const std::string shown = c < 0x20 || c == 0x7F ? "řídicí znak" : "znak „" + std::string(character) + "“";
    report(character, shown + " nahrazen „" + std::string(replacement) + "“");
    bytes.append(replacement);
  }
  std::string fitted = TrimmedInPlace(std::move(bytes));
  if (fitted.size() > capacity) {
    fitted.resize(capacity);
    fitted = TrimmedInPlace(std::move(fitted));
    notices.push_back({line,
                       "pole " + std::string(fieldName) + " zkráceno na " + std::to_string(capacity) + " znaků: „" +
                           Utf8FromCp852(fitted) + "“",
                       NoticeKind::kFieldCut});
  }
  return fitted;
}

std::optional<std::size_t> FitUnchanged(std::string_view utf8, std::span<char> out) {
  // Only these bytes become spaces, and they are never part of a longer
  // character: trimmed first, the text keeps every byte it makes, so a text
  // that grows past out has to be cut.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t pos = 0;
  std::size_t end = utf8.size();
  while (pos < end && blank(utf8[pos])) ++pos;
  while (end > pos && blank(utf8[end - 1])) --end;
  std::size_t length = 0;
  while (pos < end) {
    // Printable ASCII, nearly all of most texts, in a loop of its own.
    const std::size_t room = std::min(end - pos, out.size() - length);
    for (std::size_t run = 0; run < room && IsPrintableAscii(utf8[pos]); ++run) out[length++] = utf8[pos++];
    if (pos == end) break;
    if (length == out.size()) return std::nullopt;  // to be cut
    const auto own = OwnByte(DecodeUtf8(utf8.substr(0, end), pos));
    if (!own) return std::nullopt;
    out[length++] = *own;
  }
  return length;
}

}  // namespace dorano
