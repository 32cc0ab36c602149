#include "text/charset.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace dorano {
namespace {

// One iconv descriptor, closed on every way out.
class Converter {
 public:
  explicit Converter(const std::string& from) : handle_(iconv_open("UTF-8", from.c_str())) {}
  ~Converter() {
    if (valid()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t handle() const { return handle_; }

 private:
  iconv_t handle_;
};

// The length of the UTF-8 sequence led by byte, 0 for a byte that cannot lead.
int SequenceLength(uint8_t byte) {
  if (byte < 0x80) return 1;
  if (byte >= 0xC2 && byte <= 0xDF) return 2;
  if (byte >= 0xE0 && byte <= 0xEF) return 3;
  if (byte >= 0xF0 && byte <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // The ASCII up to the next other byte, eight bytes at a time while they
    // last: most of every text is ASCII, and every value read is checked.
    uint64_t eight = 0;
    while (i + sizeof eight <= text.size() &&
           (std::memcpy(&eight, text.data() + i, sizeof eight), (eight & 0x8080808080808080) == 0))
      i += sizeof eight;
    while (i < text.size() && static_cast<uint8_t>(text[i]) < 0x80) ++i;
    if (i == text.size()) break;
    const auto lead = static_cast<uint8_t>(text[i]);
    // Two bytes, as every Czech letter is, need none of the checks below but
    // the one of their second byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (i + 1 == text.size() || (static_cast<uint8_t>(text[i + 1]) & 0xC0) != 0x80) return false;
      i += 2;
      continue;
    }
    const int length = SequenceLength(lead);
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
    // The second byte's range excludes overlong forms, surrogates and code
    // points past U+10FFFF.
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    for (int k = 1; k < length; ++k) {
      const auto byte = static_cast<uint8_t>(text[i + static_cast<std::size_t>(k)]);
      if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

std::optional<std::string> ConvertToUtf8(std::string_view text, const std::string& charset) {
  Converter converter(charset);
  if (!converter.valid()) return std::nullopt;
  std::string result;
  // iconv takes a non-const input pointer although it never writes through
  // it, so the text is not copied for it.
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = iconv(converter.handle(), &in, &inLeft, &out, &outLeft);
    result.append(buffer, static_cast<std::size_t>(out - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) return std::nullopt;
  }
  char* out = buffer;
  std::size_t outLeft = sizeof buffer;
  if (iconv(converter.handle(), nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
  result.append(buffer, static_cast<std::size_t>(out - buffer));
  return result;
}

bool IsKnownCharset(const std::string& charset) { return Converter(charset).valid(); }

}  // namespace dorano
