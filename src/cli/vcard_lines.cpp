#include "cli/vcard_lines.h"

#include <string_view>

#include "cli/vcard_property.h"

namespace dorano {
namespace {

// Whether the line's parameters declare a quoted-printable value, whose "="
// at the line end is a soft break.
bool DeclaresQuotedPrintable(std::string_view text) {
  const auto property = ParseVcardProperty(text);
  return property && UpperAscii(ParameterValue(*property, "ENCODING").value_or("")) == "QUOTED-PRINTABLE";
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

VcardLineReader::VcardLineReader(std::istream& in, std::size_t maxBytes) : in_(in), maxBytes_(maxBytes) {}

int VcardLineReader::Get() {
  const int c = in_.get();
  if (c == std::char_traits<char>::eof()) {
    if (in_.bad() || !in_.eof()) failed_ = true;
    return -1;
  }
  ++bytesSeen_;
  return c;
}

int VcardLineReader::Peek() {
  const int c = in_.peek();
  if (c == std::char_traits<char>::eof()) {
    if (in_.bad() || !in_.eof()) failed_ = true;
    return -1;
  }
  return c;
}

bool VcardLineReader::ReadPhysical(std::string& text, bool& cut) {
  text.clear();
  cut = false;
  if (failed_) return false;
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
  int c = Get();
  if (c < 0 && text.empty()) return false;
  ++physicalLine_;
  while (c >= 0 && c != '\n' && c != '\r') {
    if (text.size() < maxBytes_) {
      text.push_back(static_cast<char>(c));
    } else {
      cut = true;
    }
    c = Get();
  }
  // CR LF, CR CR LF and a lone CR all end one line.
  if (c == '\r') {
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
