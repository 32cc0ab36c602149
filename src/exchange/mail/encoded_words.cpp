#include "exchange/mail/encoded_words.h"

#include <optional>

#include "text/ascii_case.h"
#include "text/charset.h"
#include "text/hex_digit.h"

namespace dorano {
namespace {

struct EncodedWord {
  std::string charset;
  char encoding = 'B';  // 'B' or 'Q'
  std::string_view text;
};

// A charset token may hold none of the especials; iconv would also read "/" as
// the start of its own options.
bool IsCharsetChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte <= 0x20 || byte >= 0x7F) return false;
  return std::string_view("()<>@,;:\"/[]?.=").find(c) == std::string_view::npos;
}

// The parts of "=?charset?encoding?text?=", or nothing when word is not an
// encoded word (it is then shown as it stands).
std::optional<EncodedWord> SplitEncodedWord(std::string_view word) {
  if (word.size() < 8 || !word.starts_with("=?") || !word.ends_with("?=")) return std::nullopt;
  const std::string_view inner = word.substr(2, word.size() - 4);
  const auto charsetEnd = inner.find('?');
  if (charsetEnd == std::string_view::npos || charsetEnd + 2 >= inner.size() || inner[charsetEnd + 2] != '?')
    return std::nullopt;
  const std::string_view text = inner.substr(charsetEnd + 3);
  if (text.find('?') != std::string_view::npos) return std::nullopt;
  std::string_view charset = inner.substr(0, charsetEnd);
  // A language tag may follow the charset after "*".
  charset = charset.substr(0, charset.find('*'));
  if (charset.empty()) return std::nullopt;
  for (const char c : charset)
    if (!IsCharsetChar(c)) return std::nullopt;
  const char encoding = UpperAscii(inner[charsetEnd + 1]);
  if (encoding != 'B' && encoding != 'Q') return std::nullopt;
  return EncodedWord{std::string(charset), encoding, text};
}

std::optional<std::string> DecodeQ(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_') {
      bytes.push_back(' ');
    } else if (text[i] == '=') {
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexDigitValue(text[i + 1]);
      const int low = HexDigitValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      bytes.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  return bytes;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Padding may be left out, as some senders do; anything else outside the
// alphabet is a broken word.
std::optional<std::string> DecodeB(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  uint32_t bits = 0;
  int bitCount = 0;
  for (const char c : text) {
    const int value = Base64Value(c);
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      bytes.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
    }
  }
  return bytes;
}

// The word for a message, when it is plain ASCII: the message must stay one
// line of UTF-8 whatever the input held.
std::string QuotedIfPlain(std::string_view word) {
  for (const char c : word)
    if (c < 0x21 || c > 0x7E) return {};
  return ": " + std::string(word);
}

}  // namespace

std::vector<HeaderWord> SplitHeaderWords(std::string_view text) {
  std::vector<HeaderWord> words;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && IsHeaderWhiteSpace(text[i])) ++i;
    const bool spaceBefore = i > start;
    const std::size_t wordStart = i;
    while (i < text.size() && !IsHeaderWhiteSpace(text[i])) ++i;
    if (i > wordStart) words.push_back({std::string(text.substr(wordStart, i - wordStart)), spaceBefore});
  }
  return words;
}

std::variant<std::string, MailError> DecodeHeaderWords(std::span<const HeaderWord> words) {
  std::string result;
  // The bytes of a run of adjacent encoded words in one charset are converted
  // together: senders split a multi-byte character between two words.
  std::string pendingBytes;
  std::string pendingCharset;
  std::optional<MailError> error;
  const auto flush = [&] {
    if (pendingCharset.empty()) return;
    if (!IsKnownCharset(pendingCharset)) {
      error = MailError{"neznámá znaková sada „" + pendingCharset + "“ v kódovaném slově hlavičky"};
    } else if (auto text = ConvertToUtf8(pendingBytes, pendingCharset)) {
      result += *text;
    } else {
      error = MailError{"kódované slovo hlavičky neplatí ve znakové sadě „" + pendingCharset + "“"};
    }
    pendingBytes.clear();
    pendingCharset.clear();
  };
  bool afterEncodedWord = false;
  for (const HeaderWord& word : words) {
    const auto encoded = SplitEncodedWord(word.text);
    if (encoded) {
      const auto bytes = encoded->encoding == 'B' ? DecodeB(encoded->text) : DecodeQ(encoded->text);
      if (!bytes) return MailError{"poškozené kódované slovo v hlavičce" + QuotedIfPlain(word.text)};
      if (!afterEncodedWord || !EqualsIgnoringCase(encoded->charset, pendingCharset)) {
        flush();
        if (error) return *error;
        if (!afterEncodedWord && word.spaceBefore && !result.empty()) result.push_back(' ');
        pendingCharset = encoded->charset;
      }
      pendingBytes += *bytes;
      afterEncodedWord = true;
      continue;
    }
    flush();
    if (error) return *error;
    if (!IsValidUtf8(word.text)) return MailError{"hlavička obsahuje osmibitové znaky mimo UTF-8"};
    if (word.spaceBefore && !result.empty()) result.push_back(' ');
    result += word.text;
    afterEncodedWord = false;
  }
  flush();
  if (error) return *error;
  return result;
}

}  // namespace dorano
