#include "exchange/vcard/vcard_lines.h"

#include <algorithm>

#include "exchange/vcard/sixteen_bytes.h"
#include "exchange/vcard/vcard_property.h"
#include "text/ascii_case.h"

namespace dorano {
namespace {

// Whether the line's parameters declare a quoted-printable value, whose "="
// at the line end is a soft break.
bool DeclaresQuotedPrintable(std::string_view text) {
  VcardProperty property;
  return ParseVcardProperty(text, property) &&
         EqualsIgnoringCase(ParameterValue(property, "ENCODING").value_or(""), "QUOTED-PRINTABLE");
}

// Appends piece to text, keeping at most maxBytes.
void AppendBounded(std::string& text, bool& cut, std::string_view piece, std::size_t maxBytes) {
  const std::size_t room = maxBytes - text.size();
  if (piece.size() > room) {
    cut = true;
    piece = piece.substr(0, room);
  }
  text.append(piece);
}

// The first CR or LF in [begin, last), or last: both are looked for in one
// pass.
const char* FirstLineEnd(const char* begin, const char* last) {
  return begin + FindFirstOf<'\r', '\n'>(std::string_view(begin, static_cast<std::size_t>(last - begin)), 0);
}

}  // namespace

VcardLineReader::VcardLineReader(std::istream& in, std::size_t maxBytes, std::size_t blockBytes)
    : in_(in), block_(std::max<std::size_t>(blockBytes, 1)), maxBytes_(maxBytes) {}

bool VcardLineReader::Fill() {
  if (blockPos_ < blockEnd_) return true;
  if (AtEnd()) return false;
  in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
  blockPos_ = 0;
  blockEnd_ = static_cast<std::size_t>(in_.gcount());
  bytesSeen_ += blockEnd_;
  // A short block is the end of the source unless the stream broke.
  if (in_.bad() || (blockEnd_ == 0 && !in_.eof())) failed_ = true;
  return blockEnd_ > 0;
}

int VcardLineReader::Get() { return Fill() ? static_cast<unsigned char>(block_[blockPos_++]) : -1; }

int VcardLineReader::Peek() { return Fill() ? static_cast<unsigned char>(block_[blockPos_]) : -1; }

std::string_view VcardLineReader::SkipByteOrderMark() {
  started_ = true;
  const int first = Peek();
  if (first == 0xFF || first == 0xFE) utf16_ = true;
  if (first != 0xEF) return {};
  Get();
  if (Peek() != 0xBB) return "\xEF";
  Get();
  if (Peek() != 0xBF) return "\xEF\xBB";
  Get();
  return {};
}

void VcardLineReader::AppendPhysical(std::string& text, bool& cut) {
  // The line's bytes a block at a time, up to its end or the block's.
  int end = -1;
  while (Fill()) {
    const char* begin = block_.data() + blockPos_;
    const char* const last = block_.data() + blockEnd_;
    const char* const stop = FirstLineEnd(begin, last);
    const auto length = static_cast<std::size_t>(stop - begin);
    const std::size_t room = maxBytes_ - std::min(maxBytes_, text.size());
    if (length > room) cut = true;
    text.append(begin, std::min(length, room));
    blockPos_ += length;
    if (stop != last) {
      end = Get();
      break;
    }
  }
  // CR LF, CR CR LF and a lone CR all end one line.
  if (end == '\r') {
    while (Peek() == '\r') Get();
    if (Peek() == '\n') Get();
  }
}

// Inline into Next, which calls it for every line.
inline bool VcardLineReader::TakeLineInBlock(VcardLine& line) {
  const char* const begin = block_.data() + blockPos_;
  const char* const last = block_.data() + blockEnd_;
  const char* const stop = FirstLineEnd(begin, last);
  const auto length = static_cast<std::size_t>(stop - begin);
  if (stop == last || length > maxBytes_) return false;
  const char* next = stop + 1;
  if (*stop == '\r') {
    while (next != last && *next == '\r') ++next;
    if (next != last && *next == '\n') ++next;
  }
  // Whether the line end is complete and the next line continues this one
  // shows only in the bytes after it, which may lie in the next block.
  if (next == last && !AtEnd()) return false;
  const std::string_view text(begin, length);
  if (next != last) {
    const bool folded = *next == ' ' || *next == '\t';
    const bool softBreak = !text.empty() && text.back() == '=' && DeclaresQuotedPrintable(text);
    if (folded || softBreak) return false;
  }
  blockPos_ = static_cast<std::size_t>(next - block_.data());
  line.text = text;
  line.cut = false;
  return true;
}

bool VcardLineReader::Next(VcardLine& line) {
  const std::string_view start = started_ ? std::string_view() : SkipByteOrderMark();
  if (!Fill() && start.empty()) return false;
  line.number = ++physicalLine_;
  // Most lines are one physical line inside the block, which need no copy.
  if (start.empty() && TakeLineInBlock(line)) return true;
  joined_.assign(start);
  line.cut = false;
  AppendPhysical(joined_, line.cut);
  // The last byte of the physical line just read, as far as it was kept.
  char last = joined_.empty() ? '\0' : joined_.back();
  while (Fill()) {
    const char first = block_[blockPos_];
    const bool folded = maxBytes_ > 0 && (first == ' ' || first == '\t');
    const bool softBreak = last == '=' && DeclaresQuotedPrintable(joined_);
    if (!folded && !softBreak) break;
    ++physicalLine_;
    piece_.clear();
    bool pieceCut = false;
    AppendPhysical(piece_, pieceCut);
    std::string_view piece = piece_;
    if (folded) {
      piece.remove_prefix(1);
    } else if (!line.cut) {
      joined_.pop_back();  // the "=" of the soft break
    }
    last = piece_.empty() ? '\0' : piece_.back();
    AppendBounded(joined_, line.cut, piece, maxBytes_);
    if (pieceCut) line.cut = true;
  }
  line.text = joined_;
  return true;
}

}  // namespace dorano
