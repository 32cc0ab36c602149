#include "exchange/contact/cp852_fitting.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "text/cp852.h"
#include "text/czech_plural.h"
#include "text/latin_base_letters.h"
#include "text/trimmed.h"

namespace dorano {
namespace {

constexpr bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

bool IsCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

// Characters that show nothing of their own, so a text read without them
// looks as it did: the soft hyphen, the zero-width space, joiners and
// direction marks, the word joiner, the byte order mark, the variation
// selectors (which make a heart a picture or a letter) and the tags.
constexpr bool IsInvisible(char32_t c) {
  return c == 0x00AD || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

constexpr char32_t kZeroWidthJoiner = 0x200D;

bool IsSkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }

bool IsRegionalLetter(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// (A control character of the upper range is named as any other, and the
// message shows it escaped.)
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The byte that stands for c with nothing to report, if any.
constexpr std::optional<char> OwnByteLookedUp(char32_t c) {
  if (c == '\t' || c == '\n' || c == '\r') return ' ';
  // The code page has a soft hyphen, but a card would show it.
  if (IsInvisible(c)) return std::nullopt;
  // Bytes below 32 are glyphs in the code page but control characters to
  // everything else, so no text is given them.
  const auto byte = c >= 0x20 && c != 0x7F ? Cp852FromUnicode(c) : std::nullopt;
  if (byte && *byte >= 0x20 && *byte != 0x7F) return static_cast<char>(*byte);
  return std::nullopt;
}

// OwnByteLookedUp of every character of one or two UTF-8 bytes, where the
// letters of Czech and its neighbours are, worked out at compile time; 0 for
// none (no character has byte 0 of its own).
constexpr std::array<char, 0x800> kOwnBytesBelow800 = [] {
  std::array<char, 0x800> bytes{};
  for (char32_t c = 0; c < bytes.size(); ++c) bytes[c] = OwnByteLookedUp(c).value_or('\0');
  return bytes;
}();

std::optional<char> OwnByte(char32_t c) {
  if (c >= kOwnBytesBelow800.size()) return OwnByteLookedUp(c);
  if (const char byte = kOwnBytesBelow800[c]) return byte;
  return std::nullopt;
}

constexpr uint64_t kEachByte = 0x0101010101010101;

// The bytes of word that are not printable ASCII, each marked by its top bit.
// With the top bits cleared first, neither sum carries into the next byte.
constexpr uint64_t NonPrintableBytes(uint64_t word) {
  const uint64_t low = word & (0x7F * kEachByte);
  const uint64_t fromSpace = low + 0x60 * kEachByte;   // top bit set from 0x20 on
  const uint64_t fromDelete = low + 0x01 * kEachByte;  // top bit set from 0x7F on
  return (word | ~fromSpace | fromDelete) & (0x80 * kEachByte);
}

// Eight bytes of text from in, the first in the lowest byte.
uint64_t LoadWord(const char* in) {
  uint64_t word;
  std::memcpy(&word, in, sizeof word);
  return std::endian::native == std::endian::little ? word : __builtin_bswap64(word);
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

// What stands in the text for c, which has no byte of its own: its base
// letters, plain punctuation, or "?".
std::string_view Replacement(char32_t c) {
  if (const std::string_view letters = BaseLetters(c); !letters.empty()) return letters;
  if (const std::string_view plain = PlainPunctuation(c); !plain.empty()) return plain;
  return "?";
}

void AppendCodePoint(std::string& text, char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  text += code;
}

// The characters that make one picture with first, a character that became
// "?", taken from utf8 at pos: a skin tone, the second letter of a flag, and
// what joiners join, with the invisible characters among them. Their code
// points (but the invisible ones') are added to codes.
void TakeRestOfPicture(char32_t first, std::string_view utf8, std::size_t& pos, std::string& codes) {
  bool joined = false;
  bool pairedFlag = !IsRegionalLetter(first);
  while (pos < utf8.size()) {
    std::size_t next = pos;
    const char32_t c = DecodeUtf8(utf8, next);
    const bool part = IsInvisible(c) || IsSkinTone(c) || (IsRegionalLetter(c) && !pairedFlag) ||
                      (joined && !OwnByte(c) && Replacement(c) == "?");
    if (!part) return;
    if (!IsInvisible(c)) {
      codes += ' ';
      AppendCodePoint(codes, c);
    }
    pairedFlag = pairedFlag || IsRegionalLetter(c);
    joined = c == kZeroWidthJoiner;
    pos = next;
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
    if (IsInvisible(c)) continue;
    std::string codes;
    AppendCodePoint(codes, c);
    if (IsCombiningMark(c)) {
      report(utf8.substr(start, pos - start), "diakritické znaménko " + codes + " vynecháno");
      continue;
    }
    const std::string_view replacement = Replacement(c);
    const bool malformed = c == 0xFFFD && utf8.substr(start, pos - start) != "\uFFFD";
    if (replacement == "?" && !malformed && !IsControl(c)) TakeRestOfPicture(c, utf8, pos, codes);
    const std::string_view character = utf8.substr(start, pos - start);
    std::string shown;
    if (IsControl(c)) {
      shown = "řídicí znak";
    } else if (malformed) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<uint8_t>(utf8[start])));
      shown = std::string("neplatný bajt ") + byte;
    } else {
      shown = "znak „" + std::string(character) + "“";
      if (replacement == "?") shown += " (" + codes + ")";
    }
    report(character, shown + " nahrazen „" + std::string(replacement) + "“");
    bytes.append(replacement);
  }
  std::string fitted(Trimmed(bytes, " "));
  if (fitted.size() > capacity) {
    fitted.resize(capacity);
    fitted = std::string(Trimmed(fitted, " "));
    notices.push_back({line,
                       "pole " + std::string(fieldName) + " zkráceno na " +
                           CzechCount(capacity, "znak", "znaky", "znaků") + ": „" + Utf8FromCp852(fitted) + "“",
                       NoticeKind::kFieldCut});
  }
  return fitted;
}

std::optional<std::string> OwnCp852Bytes(std::string_view utf8, std::size_t capacity) {
  std::string bytes;
  std::size_t pos = 0;
  while (pos < utf8.size() && bytes.size() < capacity) {
    const auto byte = Cp852FromUnicode(DecodeUtf8(utf8, pos));
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<char>(*byte));
  }
  if (pos < utf8.size()) return std::nullopt;
  return bytes;
}

std::optional<std::size_t> FitUnchanged(std::string_view utf8, std::span<char> out) {
  // Only these bytes become spaces, and they are never part of a longer
  // character: trimmed first, the text keeps every byte it makes, so a text
  // that grows past out has to be cut.
  // The four blanks are tested directly: Trimmed's search of a set of them
  // costs this path, which every field of every card takes, 10 % more.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t pos = 0;
  std::size_t end = utf8.size();
  while (pos < end && blank(utf8[pos])) ++pos;
  while (end > pos && blank(utf8[end - 1])) --end;
  const char* in = utf8.data() + pos;
  const char* const inEnd = utf8.data() + end;
  char* next = out.data();
  char* const outEnd = out.data() + out.size();
  while (in < inEnd) {
    if (next == outEnd) return std::nullopt;  // to be cut
    // Printable ASCII, nearly all of most texts, is looked at and copied
    // eight bytes at a time where both sides have room for them (bytes past
    // the run are written too, and then written again or cleared).
    if (inEnd - in >= 8 && outEnd - next >= 8) {
      std::memcpy(next, in, 8);
      const uint64_t bad = NonPrintableBytes(LoadWord(in));
      const std::size_t run = bad ? static_cast<std::size_t>(std::countr_zero(bad)) / 8 : 8;
      in += run;
      next += run;
      if (run == 8) continue;
    } else {
      while (in < inEnd && next < outEnd && IsPrintableAscii(*in)) *next++ = *in++;
      if (in == inEnd || next == outEnd) continue;
    }
    // The letters with accents are two bytes, of which the table tells.
    const auto lead = static_cast<uint8_t>(in[0]);
    if ((lead & 0xE0) == 0xC0 && inEnd - in >= 2 && (static_cast<uint8_t>(in[1]) & 0xC0) == 0x80) {
      const char own = kOwnBytesBelow800[(lead & 0x1Fu) << 6 | (static_cast<uint8_t>(in[1]) & 0x3Fu)];
      if (own == '\0') return std::nullopt;
      *next++ = own;
      in += 2;
      continue;
    }
    std::size_t at = static_cast<std::size_t>(in - utf8.data());
    const auto own = OwnByte(DecodeUtf8(utf8.substr(0, end), at));
    if (!own) return std::nullopt;
    *next++ = *own;
    in = utf8.data() + at;
  }
  return static_cast<std::size_t>(next - out.data());
}

}  // namespace dorano
