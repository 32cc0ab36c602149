#include "platform/key_decoder.h"

#include "text/cp852.h"

namespace dorano {
namespace {

constexpr uint8_t kEscByte = 0x1B;
// The parameters of CSI n ~ that open and close a bracketed paste.
constexpr int kPasteStart = 200;
constexpr int kPasteEnd = 201;

// PC keyboard scan codes of the keys without a character.
namespace scan {
constexpr uint8_t kF1 = 59;  // F1-F10 are 59-68
constexpr uint8_t kF11 = 133;
constexpr uint8_t kF12 = 134;
constexpr uint8_t kHome = 71;
constexpr uint8_t kUp = 72;
constexpr uint8_t kPgUp = 73;
constexpr uint8_t kLeft = 75;
constexpr uint8_t kRight = 77;
constexpr uint8_t kEnd = 79;
constexpr uint8_t kDown = 80;
constexpr uint8_t kPgDn = 81;
constexpr uint8_t kIns = 82;
constexpr uint8_t kDel = 83;
constexpr uint8_t kCtrlEnd = 117;
constexpr uint8_t kCtrlHome = 119;
}  // namespace scan

constexpr uint8_t FunctionKey(int n) {
  return n <= 10 ? static_cast<uint8_t>(scan::kF1 + n - 1) : n == 11 ? scan::kF11 : scan::kF12;
}

// The final letters shared by CSI and SS3 sequences: cursor keys, Home, End
// and F1-F4.
std::optional<uint8_t> ScanOfFinalLetter(uint8_t finalByte) {
  switch (finalByte) {
    case 'A': return scan::kUp;
    case 'B': return scan::kDown;
    case 'C': return scan::kRight;
    case 'D': return scan::kLeft;
    case 'H': return scan::kHome;
    case 'F': return scan::kEnd;
    case 'P': return FunctionKey(1);
    case 'Q': return FunctionKey(2);
    case 'R': return FunctionKey(3);
    case 'S': return FunctionKey(4);
    default: return std::nullopt;
  }
}

// CSI n ~ : the editing keys (VT220 and rxvt numbering) and the function keys.
std::optional<uint8_t> ScanOfTildeNumber(int n) {
  switch (n) {
    case 1:
    case 7: return scan::kHome;
    case 2: return scan::kIns;
    case 3: return scan::kDel;
    case 4:
    case 8: return scan::kEnd;
    case 5: return scan::kPgUp;
    case 6: return scan::kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return FunctionKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return FunctionKey(n - 11);
    case 23: return FunctionKey(11);
    case 24: return FunctionKey(12);
    default: return std::nullopt;
  }
}

// SS3 sequences of the numeric keypad in application mode: ESC O M is Enter,
// ESC O j..y are * + , - . / 0-9 and ESC O X is =.
std::optional<uint8_t> CharacterOfKeypad(uint8_t finalByte) {
  if (finalByte == 'M') return 13;
  if (finalByte == 'X') return '=';
  if (finalByte >= 'j' && finalByte <= 'y') return static_cast<uint8_t>("*+,-./0123456789"[finalByte - 'j']);
  return std::nullopt;
}

// xterm's modifier parameter is 1 plus a bit mask: 1 Shift, 2 Alt, 4 Ctrl.
bool ModifierHasCtrl(int modifier) { return modifier >= 2 && ((modifier - 1) & 4) != 0; }

// A PC keyboard gives Ctrl+Home and Ctrl+End codes of their own; with any
// other key Ctrl is not told apart.
std::optional<uint8_t> WithCtrl(std::optional<uint8_t> scanCode) {
  if (scanCode == scan::kHome) return scan::kCtrlHome;
  if (scanCode == scan::kEnd) return scan::kCtrlEnd;
  return scanCode;
}

bool IsSequenceByte(uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

}  // namespace

void KeyDecoder::Feed(uint8_t byte, uint64_t nowMs) {
  Advance(nowMs);
  lastByteAt_ = nowMs;
  switch (state_) {
    case State::kGround: FeedGround(byte); break;
    case State::kEscape: FeedEscape(byte); break;
    case State::kCsi: FeedCsi(byte); break;
    case State::kLinuxFunction: FeedLinuxFunction(byte); break;
    case State::kSs3: FeedSs3(byte); break;
    case State::kUtf8: FeedUtf8(byte); break;
  }
}

void KeyDecoder::Advance(uint64_t nowMs) {
  const auto deadline = Deadline();
  if (!deadline || nowMs < *deadline) return;
  if (state_ == State::kEscape && !pasting_) EmitCharacter(kEscByte);
  state_ = State::kGround;
  pasting_ = false;
}

std::optional<uint64_t> KeyDecoder::Deadline() const {
  // A paste's bytes may come in several reads: its end marker may be cut in
  // two, so a sequence inside it waits as long as the paste does.
  if (pasting_) return lastByteAt_ + kPasteIdleMs;
  if (state_ == State::kGround || state_ == State::kUtf8) return std::nullopt;
  return lastByteAt_ + kEscapeDelayMs;
}

DosKey KeyDecoder::TakeKey() {
  const DosKey key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::FeedGround(uint8_t byte) {
  if (byte == kEscByte) {
    state_ = State::kEscape;
  } else if (pasting_ && (byte < 0x20 || byte == 0x7F)) {
    FeedPastedControl(byte);
  } else if (byte == 0x7F) {
    EmitCharacter(8);  // Backspace sends DEL on most terminals, ^H on some
  } else if (byte == 0) {
    // Ctrl+Space: a 0 would read as the prefix of a scan code.
  } else if (byte < 0x80) {
    EmitCharacter(byte);  // printable ASCII, Enter (CR), Tab and Ctrl+letters
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    state_ = State::kUtf8;
    continuationBytesLeft_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    smallestCodePoint_ = byte >= 0xF0 ? 0x10000 : byte >= 0xE0 ? 0x800 : 0x80;
    codePoint_ = byte & (0x3F >> continuationBytesLeft_);
  }
  // Any other byte is a stray continuation or an invalid lead: dropped.
}

void KeyDecoder::FeedPastedControl(uint8_t byte) {
  // Pasted lines and columns run on as words of one line; everything else a
  // control byte could do (Enter, Backspace, Ctrl+letters) is not done.
  if ((byte == '\r' || byte == '\n' || byte == '\t') && pastedCharacter_) pastedBlankPending_ = true;
}

void KeyDecoder::FeedEscape(uint8_t byte) {
  if (byte == '[') {
    StartSequence(State::kCsi);
  } else if (byte == 'O') {
    StartSequence(State::kSs3);
  } else if (byte == kEscByte) {
    if (!pasting_) EmitCharacter(kEscByte);  // the first of two Esc presses; the second waits
  } else {
    state_ = State::kGround;  // Alt with a key: no such key here
  }
}

void KeyDecoder::StartSequence(State state) {
  state_ = state;
  firstParameter_ = 0;
  modifierParameter_ = 0;
  parameterIndex_ = 0;
  unknownSequence_ = false;
  sequenceStarted_ = false;
}

void KeyDecoder::FeedCsi(uint8_t byte) {
  const bool first = !sequenceStarted_;
  sequenceStarted_ = true;
  if (!IsSequenceByte(byte)) {
    // A control byte cuts the sequence off; it counts on its own.
    state_ = State::kGround;
    FeedGround(byte);
  } else if (first && byte == '[') {
    state_ = State::kLinuxFunction;
  } else if (byte >= '0' && byte <= '9') {
    int* parameter = parameterIndex_ == 0 ? &firstParameter_ : parameterIndex_ == 1 ? &modifierParameter_ : nullptr;
    if (parameter && *parameter < 1000) *parameter = *parameter * 10 + (byte - '0');
  } else if (byte == ';') {
    ++parameterIndex_;  // parameters after the modifier are ignored
  } else if (byte < 0x40) {
    unknownSequence_ = true;  // private markers and intermediate bytes
  } else {
    state_ = State::kGround;
    FinishCsi(byte);
  }
}

void KeyDecoder::FinishCsi(uint8_t finalByte) {
  if (unknownSequence_) return;
  if (finalByte == '~' && (firstParameter_ == kPasteStart || firstParameter_ == kPasteEnd)) {
    pasting_ = firstParameter_ == kPasteStart;
    pastedCharacter_ = false;
    pastedBlankPending_ = false;
    return;
  }
  // rxvt ends the editing keys with ^ under Ctrl and @ under Ctrl+Shift.
  if (finalByte == '^' || finalByte == '@') return EmitScanCode(WithCtrl(ScanOfTildeNumber(firstParameter_)));
  const std::optional<uint8_t> scanCode =
      finalByte == '~' ? ScanOfTildeNumber(firstParameter_) : ScanOfFinalLetter(finalByte);
  EmitScanCode(ModifierHasCtrl(modifierParameter_) ? WithCtrl(scanCode) : scanCode);
}

void KeyDecoder::FeedLinuxFunction(uint8_t byte) {
  state_ = State::kGround;
  if (!IsSequenceByte(byte)) {
    FeedGround(byte);
  } else if (byte >= 'A' && byte <= 'E') {
    EmitScanCode(FunctionKey(byte - 'A' + 1));
  }
}

void KeyDecoder::FeedSs3(uint8_t byte) {
  if (!IsSequenceByte(byte)) {
    state_ = State::kGround;
    FeedGround(byte);
  } else if (byte >= '0' && byte <= '9') {
    // Some terminals put a modifier between ESC O and the final letter.
    if (modifierParameter_ < 1000) modifierParameter_ = modifierParameter_ * 10 + (byte - '0');
  } else if (byte == ';') {
    modifierParameter_ = 0;
  } else {
    state_ = State::kGround;
    if (const auto character = CharacterOfKeypad(byte)) {
      if (!pasting_) EmitCharacter(*character);  // a paste's sequences are no keys
    } else {
      const std::optional<uint8_t> scanCode = ScanOfFinalLetter(byte);
      EmitScanCode(ModifierHasCtrl(modifierParameter_) ? WithCtrl(scanCode) : scanCode);
    }
  }
}

void KeyDecoder::FeedUtf8(uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    // The character broke off; the byte starts afresh.
    state_ = State::kGround;
    FeedGround(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--continuationBytesLeft_ > 0) return;
  state_ = State::kGround;
  if (codePoint_ >= smallestCodePoint_) EmitCodePoint(codePoint_);
}

void KeyDecoder::EmitCharacter(uint8_t character) {
  if (pasting_) {
    if (pastedBlankPending_) keys_.push_back({' ', 0});
    pastedBlankPending_ = false;
    pastedCharacter_ = true;
  }
  keys_.push_back({character, 0});
}

void KeyDecoder::EmitScanCode(std::optional<uint8_t> scanCode) {
  if (scanCode && !pasting_) keys_.push_back({0, *scanCode});
}

void KeyDecoder::EmitCodePoint(char32_t codePoint) {
  // Only glyphs of printable bytes are keys; the PC glyphs of control bytes
  // (arrows, smileys) and characters CP852 lacks are ignored.
  const auto byte = Cp852FromUnicode(codePoint);
  if (byte && *byte >= 0x20 && *byte != 0x7F) EmitCharacter(*byte);
}

}  // namespace dorano
