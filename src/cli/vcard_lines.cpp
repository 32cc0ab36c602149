#include "cli/vcard_lines.h"

#include <algorithm>
#include <string_view>

#include "cli/ascii_case.h"
#include "cli/vcard_property.h"

namespace dorano {
namespace {

// Whether the line's parameters declare a quoted-printable value, whose "="
// at the line end is a soft break.
bool DeclaresQuotedPrintable(std::string_view text) {
  const auto property = ParseVcardProperty(text);
  return property && EqualsIgnoringCase(ParameterValue(*property, "ENCODING").value_or(""), "QUOTED-PRINTABLE");
}

// Appends piece to line, keeping at most maxBytes.
void AppendBounded(VcardLine& line, std::string_view piece, std::size_t maxBytes) {
  const std::size_t room = maxBytes - line.text.size();
  if (piece.size() > room) {
    line.cut = true;
    piece = piece.substr(0, room);
  }
  line.text.append(piece);
}

}  // namespace

VcardLineReader::VcardLineReader(std::istream& in, std::size_t maxBytes)
    : in_(in), block_(std::size_t{64} * 1024), maxBytes_(maxBytes) {}

bool VcardLineReader::Fill() {
  if (blockPos_ < blockEnd_) return true;
  if (failed_ || in_.eof()) return false;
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

bool VcardLineReader::ReadPhysical(std::string& text, bool& cut) {
  text.clear();
  cut = false;
  if (!started_) {
    started_ = true;
    const int first = Peek();
    if (first == 0xEF) {
      Get();
      if (Peek() == 0xBB) {
        Get();
        if (Peek() == 0xBF) {
          Get();
        } else {
          text = "\xEF\xBB";
        }
      } else {
        text = "\xEF";
      }
    } else if (first == 0xFF || first == 0xFE) {
      utf16_ = true;
    }
  }
  if (!Fill() && text.empty()) return false;
  ++physicalLine_;
  // The line's bytes a block at a time, up to its end or the block's.
  int end = -1;
  while (Fill()) {
    const char* begin = block_.data() + blockPos_;
    const char* stop = begin;
    const char* const last = block_.data() + blockEnd_;
    while (stop != last && *stop != '\n' && *stop != '\r') ++stop;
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
  return true;
}

bool VcardLineReader::Next(VcardLine& line) {
  line.text.clear();
  line.cut = false;
  if (havePending_) {
    havePending_ = false;
    line.text.swap(pending_);
    line.cut = pendingCut_;
    line.number = pendingNumber_;
  } else {
    if (!ReadPhysical(line.text, line.cut)) return false;
    line.number = physicalLine_;
  }
  // The last byte of the logical line as the source wrote it, which a cut
  // line no longer holds.
  char last = line.text.empty() ? '\0' : line.text.back();
  while (ReadPhysical(pending_, pendingCut_)) {
    pendingNumber_ = physicalLine_;
    const bool folded = !pending_.empty() && (pending_[0] == ' ' || pending_[0] == '\t');
    const bool softBreak = last == '=' && DeclaresQuotedPrintable(line.text);
    if (!folded && !softBreak) {
      havePending_ = true;
      return true;
    }
    std::string_view piece = pending_;
    if (folded) {
      piece.remove_prefix(1);
    } else if (!line.cut) {
      line.text.pop_back();  // the "=" of the soft break
    }
    last = pending_.empty() ? '\0' : pending_.back();
    AppendBounded(line, piece, maxBytes_);
    if (pendingCut_) line.cut = true;
  }
  return true;
}

}  // namespace dorano
