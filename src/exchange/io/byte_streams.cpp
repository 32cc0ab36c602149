/*
 * Adapts byte sources and open files to stream buffers. Reads drain what is buffered first, then
 * refill through underflow or, for large remainders, go straight to the source. Writes gather in
 * memory until overflow or sync calls Drain. On both sides the first error sticks and stops
 * further reads or writes.
 */
#include "exchange/io/byte_streams.h"

#include <algorithm>
#include <span>

namespace dorano {

ByteSourceBuf::int_type ByteSourceBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (error_) return traits_type::eof();
  std::size_t count = 0;
  error_ = source_.Read(buffer_, count);
  if (error_ || count == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
  return traits_type::to_int_type(*gptr());
}

std::streamsize ByteSourceBuf::xsgetn(char* out, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (gptr() < egptr()) {
      const std::streamsize buffered = std::min<std::streamsize>(egptr() - gptr(), count - done);
      std::copy_n(gptr(), buffered, out + done);
      gbump(static_cast<int>(buffered));
      done += buffered;
    } else if (count - done < static_cast<std::streamsize>(buffer_.size())) {
      // This only refills the buffer; the loop's next turn copies from it.
      if (traits_type::eq_int_type(underflow(), traits_type::eof())) break;
    } else {
      if (error_) break;
      std::size_t read = 0;
      error_ = source_.Read(std::span(out + done, static_cast<std::size_t>(count - done)), read);
      if (error_ || read == 0) break;
      done += static_cast<std::streamsize>(read);
    }
  }
  return done;
}

bool OpenFileWriteBuf::Drain() {
  const auto filled = static_cast<std::size_t>(pptr() - pbase());
  if (!error_ && filled > 0) {
    error_ = file_.WriteAt(written_, std::span(reinterpret_cast<const uint8_t*>(pbase()), filled));
    if (!error_) written_ += filled;
  }
  // The buffer is emptied after a failure too, so those bytes are dropped and written_ leaves them
  // out.
  Reset();
  return error_ == 0;
}

OpenFileWriteBuf::int_type OpenFileWriteBuf::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // An eof argument means drain only; not_eof then turns it into a success value.
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int OpenFileWriteBuf::sync() { return Drain() ? 0 : -1; }

}  // namespace dorano
