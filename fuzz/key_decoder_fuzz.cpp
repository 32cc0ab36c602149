// Fuzzes the terminal key decoder. The input is pairs of a timing byte and a
// byte from the terminal: the timing byte's low six bits are the milliseconds
// since the byte before (either side of the escape delay), bit 6 lets the
// clock reach the decoder's deadline first, as the terminal does while it
// waits, and bit 7 takes the keys decoded so far.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_app.h"
#include "platform/key_decoder.h"

namespace dorano::fuzz {
namespace {

constexpr uint8_t kGapBits = 0x3F;
constexpr uint8_t kReachDeadline = 0x40;
constexpr uint8_t kTakeKeys = 0x80;

// Every key has either a character or a scan code: a key of neither would
// read as the first half of a scan code.
void CheckKey(const DosKey& key) {
  Require((key.character == 0) != (key.scanCode == 0), "a key has a character or a scan code, not both or none");
}

int TakeKeys(KeyDecoder& decoder) {
  int taken = 0;
  while (decoder.HasKey()) {
    CheckKey(decoder.TakeKey());
    ++taken;
  }
  return taken;
}

}  // namespace
}  // namespace dorano::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace dorano;
  using namespace dorano::fuzz;
  KeyDecoder decoder;
  uint64_t now = 0;
  uint64_t lastByteAt = 0;
  int bytesFed = 0;
  int keys = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const uint8_t timing = data[i];
    now += timing & kGapBits;
    if (timing & kReachDeadline) {
      if (const auto deadline = decoder.Deadline()) {
        Require(*deadline > lastByteAt, "the deadline lies after the last byte");
        now = std::max(now, *deadline);
        decoder.Advance(now);
        Require(!decoder.Deadline(), "reaching the deadline resolves the sequence");
      }
    }
    decoder.Feed(data[i + 1], now);
    lastByteAt = now;
    ++bytesFed;
    if (timing & kTakeKeys) keys += TakeKeys(decoder);
  }
  keys += TakeKeys(decoder);
  Require(keys <= bytesFed, "no byte gives more than one key");

  // After a pause, a plain letter is that letter, whatever came before it.
  now += KeyDecoder::kEscapeDelayMs;
  decoder.Advance(now);
  TakeKeys(decoder);
  decoder.Feed('x', now);
  Require(decoder.HasKey() && decoder.TakeKey() == DosKey{'x', 0} && !decoder.HasKey(),
          "a letter after a pause is read as itself");
  return 0;
}
