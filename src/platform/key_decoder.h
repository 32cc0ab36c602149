// Turns the bytes a terminal sends (UTF-8 text, control bytes and the escape
// sequences of xterm, tmux and the Linux console) into keys as a PC keyboard
// reports them; a bracketed paste becomes its printable characters only. Pure:
// the caller passes each byte with its arrival time, so the escape delay is
// measured on whatever clock the caller keeps.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace dorano {

// One key press: a character byte (CP852), or character 0 and the PC scan code
// of a key without a character.
struct DosKey {
  uint8_t character = 0;
  uint8_t scanCode = 0;
  friend bool operator==(const DosKey&, const DosKey&) = default;
};

class KeyDecoder {
 public:
  // How long a lone Esc byte waits for the rest of a sequence before it counts
  // as the Esc key.
  static constexpr uint64_t kEscapeDelayMs = 25;
  // How long a paste may pause before it counts as ended, for a terminal that
  // never sends the paste's end marker.
  static constexpr uint64_t kPasteIdleMs = 500;

  // Takes one byte that arrived at nowMs (never earlier than the last one).
  void Feed(uint8_t byte, uint64_t nowMs);
  // Lets the clock reach nowMs: an Esc that nothing followed within the delay
  // becomes the Esc key, an unfinished sequence is dropped, and a paste whose
  // bytes stopped for kPasteIdleMs is over.
  void Advance(uint64_t nowMs);
  // The time at which Advance will resolve the sequence in progress, if any.
  std::optional<uint64_t> Deadline() const;

  bool HasKey() const { return !keys_.empty(); }
  // The oldest decoded key; only when HasKey().
  DosKey TakeKey();

 private:
  enum class State {
    kGround,
    kEscape,         // after ESC
    kCsi,            // after ESC [
    kLinuxFunction,  // after ESC [ [ (the Linux console's F1-F5)
    kSs3,            // after ESC O
    kUtf8,           // inside a multi-byte character
  };

  void FeedGround(uint8_t byte);
  void FeedEscape(uint8_t byte);
  void FeedCsi(uint8_t byte);
  void FeedLinuxFunction(uint8_t byte);
  void FeedSs3(uint8_t byte);
  void FeedUtf8(uint8_t byte);
  void StartSequence(State state);
  void FinishCsi(uint8_t finalByte);
  void FeedPastedControl(uint8_t byte);
  void EmitCharacter(uint8_t character);
  void EmitScanCode(std::optional<uint8_t> scanCode);
  void EmitCodePoint(char32_t codePoint);

  State state_ = State::kGround;
  uint64_t lastByteAt_ = 0;
  // The CSI or SS3 sequence in progress: its first numeric parameter and the
  // modifier after it (only Ctrl with Home and End tells keys apart); which
  // parameter the digits belong to; whether a private marker or an
  // intermediate byte came (then it is no key); whether any byte came after
  // "ESC [".
  int firstParameter_ = 0;
  int modifierParameter_ = 0;
  int parameterIndex_ = 0;
  bool unknownSequence_ = false;
  bool sequenceStarted_ = false;
  // The multi-byte character in progress.
  char32_t codePoint_ = 0;
  int continuationBytesLeft_ = 0;
  char32_t smallestCodePoint_ = 0;
  // Inside a bracketed paste (between ESC [ 200 ~ and ESC [ 201 ~): whether
  // a character came yet, and whether a line break or tab waits to become a
  // space before the next one.
  bool pasting_ = false;
  bool pastedCharacter_ = false;
  bool pastedBlankPending_ = false;
  std::deque<DosKey> keys_;
};

}  // namespace dorano
