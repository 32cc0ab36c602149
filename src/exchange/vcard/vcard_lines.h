// The logical lines of a vCard source: physical lines ended by LF, CR LF or
// stray CRs, a leading UTF-8 byte order mark dropped, folded lines (a line
// starting with a space or tab) and quoted-printable soft line breaks (a line
// ending in "=" inside a QUOTED-PRINTABLE value) joined. A logical line is held
// only up to a bound, so an embedded photo of megabytes costs no memory. The
// source is read in large blocks: a byte at a time through the stream would
// cost more than everything else the import does.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace dorano {

inline constexpr std::size_t kMaxVcardLineBytes = std::size_t{64} * 1024;
inline constexpr std::size_t kVcardBlockBytes = std::size_t{64} * 1024;

struct VcardLine {
  long number = 0;        // the 1-based physical line the logical line starts on
  std::string_view text;  // at most maxBytes bytes, no line end; valid until the next line is read
  bool cut = false;       // the line was longer than maxBytes; the rest is gone
};

class VcardLineReader {
 public:
  // blockBytes (at least 1) is how much of the source is read at a time.
  explicit VcardLineReader(std::istream& in, std::size_t maxBytes = kMaxVcardLineBytes,
                           std::size_t blockBytes = kVcardBlockBytes);

  // The next logical line; false at the end of the source or on a read error.
  bool Next(VcardLine& line);
  // Whether the source could not be read (a directory, an I/O error).
  bool failed() const { return failed_; }
  // Whether the source held no byte at all.
  bool empty() const { return bytesSeen_ == 0; }
  // Whether the source began with a UTF-16 byte order mark.
  bool utf16() const { return utf16_; }
  // The physical lines read so far.
  long lines() const { return physicalLine_; }

 private:
  // Consumes a UTF-8 byte order mark at the start of the source; what was read
  // of one that is not begins the first line.
  std::string_view SkipByteOrderMark();
  // Takes the line at the cursor as a view into the block when it is one
  // physical line that ends inside the block and is not continued; false, with
  // nothing consumed, otherwise.
  bool TakeLineInBlock(VcardLine& line);
  // The physical line at the cursor appended to text (at most maxBytes of it),
  // and its line end consumed.
  void AppendPhysical(std::string& text, bool& cut);
  // Whether a byte is buffered, reading the next block when none is.
  bool Fill();
  // Whether the source has no byte past the block.
  bool AtEnd() const { return failed_ || in_.eof(); }
  int Get();
  int Peek();

  std::istream& in_;
  std::vector<char> block_;
  std::size_t blockPos_ = 0;
  std::size_t blockEnd_ = 0;
  std::size_t maxBytes_;
  long physicalLine_ = 0;
  std::size_t bytesSeen_ = 0;
  bool failed_ = false;
  bool utf16_ = false;
  bool started_ = false;
  // A logical line that is not one physical line inside the block, and the
  // continuation line being added to it; their buffers are kept.
  std::string joined_;
  std::string piece_;
};

}  // namespace dorano
