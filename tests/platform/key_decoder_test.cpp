/*
 * Feeds KeyDecoder the raw bytes that terminals send and compares the keys that come out, each
 * written as one number. The table tests go through Decode, which gives a new decoder all bytes at
 * one moment, moves the time past the escape delay and empties the queue. The later tests pass
 * their own times to Feed and Advance, since a lone Esc, a cut-off sequence and an open paste are
 * told apart by how long the bytes pause. Time is a plain number here, so nothing sleeps.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace dorano {
namespace {

// A decoded key as the screens see it: the character byte, or 256 + scan code.
int CodeOf(DosKey key) { return key.character != 0 ? key.character : 256 + key.scanCode; }

// Takes finished keys only. The bytes of a sequence still being read stay in the decoder, so a
// test may call this in the middle of one.
std::vector<int> TakeAll(KeyDecoder& decoder) {
  std::vector<int> codes;
  while (decoder.HasKey()) codes.push_back(CodeOf(decoder.TakeKey()));
  return codes;
}

// Feeds the bytes all at once, then lets the escape delay pass.
std::vector<int> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  for (const char c : bytes) decoder.Feed(static_cast<uint8_t>(c), 1000);
  // The last Esc of two comes out only here: until the delay has passed it could still begin a
  // sequence.
  decoder.Advance(1000 + KeyDecoder::kEscapeDelayMs);
  return TakeAll(decoder);
}

// One row of a table. terminal is just the label in a failure message, and codes has the form
// CodeOf gives: F1 with scan code 59 is 256 + 59 = 315.
struct Case {
  std::string_view terminal;
  std::string_view bytes;
  std::vector<int> codes;
};

// Sequences that differ by terminal or cursor mode meet in one code, and the modifier of Ctrl+F10
// is dropped, leaving 324. A sequence with no DOS key gives nothing at all, not even its Esc. A
// byte that cuts a sequence is decoded afresh: in "\x1b[1\r" the first three bytes vanish and the
// CR gives 13.
TEST(KeyDecoder, TerminalSequencesBecomeDosKeys) {
  const Case cases[] = {
      // xterm, normal and application cursor mode, with and without modifiers
      {"xterm F1", "\x1bOP", {315}},
      {"xterm F2", "\x1bOQ", {316}},
      {"xterm F3", "\x1bOR", {317}},
      {"xterm F4", "\x1bOS", {318}},
      {"xterm Shift+F1", "\x1b[1;2P", {315}},
      {"xterm F5", "\x1b[15~", {319}},
      {"xterm F6", "\x1b[17~", {320}},
      {"xterm F7", "\x1b[18~", {321}},
      {"xterm F8", "\x1b[19~", {322}},
      {"xterm F9", "\x1b[20~", {323}},
      {"xterm F10", "\x1b[21~", {324}},
      {"xterm F11", "\x1b[23~", {256 + 133}},
      {"xterm F12", "\x1b[24~", {256 + 134}},
      {"xterm Ctrl+F10", "\x1b[21;5~", {324}},
      {"xterm Up", "\x1b[A", {328}},
      {"xterm Down", "\x1b[B", {336}},
      {"xterm Right", "\x1b[C", {333}},
      {"xterm Left", "\x1b[D", {331}},
      {"xterm Up, application mode", "\x1bOA", {328}},
      {"xterm Left, application mode", "\x1bOD", {331}},
      {"xterm Ctrl+Up", "\x1b[1;5A", {328}},
      {"xterm Home", "\x1b[H", {327}},
      {"xterm End", "\x1b[F", {335}},
      {"xterm Home, application mode", "\x1bOH", {327}},
      {"xterm End, application mode", "\x1bOF", {335}},
      {"xterm Ins", "\x1b[2~", {338}},
      {"xterm Del", "\x1b[3~", {339}},
      {"xterm PgUp", "\x1b[5~", {329}},
      {"xterm PgDn", "\x1b[6~", {337}},
      {"xterm Shift+PgDn", "\x1b[6;2~", {337}},
      {"xterm keypad Enter, application mode", "\x1bOM", {13}},
      {"xterm keypad 7 and +, application mode", "\x1bOw\x1bOk", {'7', '+'}},
      // tmux with TERM screen or tmux-256color
      {"tmux F1", "\x1bOP", {315}},
      {"tmux Home", "\x1b[1~", {327}},
      {"tmux End", "\x1b[4~", {335}},
      {"tmux PgDn", "\x1b[6~", {337}},
      {"tmux Shift+F3", "\x1b[1;2R", {317}},
      // the Linux console and rxvt
      {"linux F1", "\x1b[[A", {315}},
      {"linux F5", "\x1b[[E", {319}},
      {"rxvt F1", "\x1b[11~", {315}},
      {"rxvt F4", "\x1b[14~", {318}},
      {"rxvt Home", "\x1b[7~", {327}},
      {"rxvt End", "\x1b[8~", {335}},
      // single bytes
      {"Enter (CR)", "\r", {13}},
      {"Ctrl+J (LF)", "\n", {10}},
      {"Backspace as DEL", "\x7f", {8}},
      {"Backspace as ^H", "\x08", {8}},
      {"Tab", "\t", {9}},
      {"Ctrl+A, Ctrl+C, Ctrl+P, Ctrl+Q", "\x01\x03\x10\x11", {1, 3, 16, 17}},
      {"Ctrl+S, Ctrl+V, Ctrl+Z", "\x13\x16\x1a", {19, 22, 26}},
      {"Ctrl+Space is no key", std::string_view("\0a", 2), {'a'}},
      {"printable ASCII", "aZ ~", {'a', 'Z', ' ', '~'}},
      // UTF-8 through the CP852 table
      {"Czech letters", "řŘžíů", {0xFD, 0xFC, 0xA7, 0xA1, 0x85}},
      {"section sign is the CP852 letter", "§", {0xF5}},
      {"no-break space is byte 255", "\u00a0", {255}},
      {"characters CP852 lacks", "a€ы😀b", {'a', 'b'}},
      {"glyphs of control bytes", "↑☺⌂x", {'x'}},
      {"broken UTF-8", "\xc5x\xa1\xe2\x82y\xc0\x80", {'x', 'y'}},
      {"overlong UTF-8", "\xe0\x81\x81z", {'z'}},
      // unknown sequences vanish whole, the keys around them stay
      {"unknown CSI", "a\x1b[99~b", {'a', 'b'}},
      {"private CSI", "\x1b[?1;2c\x1b[>0q", {}},
      {"unknown SS3", "\x1bOZ", {}},
      {"Alt+x", "\x1bx", {}},
      {"Alt+ř", "\x1b\xc5\x99", {}},
      {"control byte cuts a sequence", "\x1b[1\r", {13}},
      {"Esc cuts a sequence", "\x1b[\x1b[A", {328}},
      {"two Esc presses", "\x1b\x1b", {27, 27}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.codes) << c.terminal;
}

// Ctrl+Home and Ctrl+End have DOS codes of their own (119, 117); Ctrl with
// other keys, and Shift or Alt with Home and End, stay the plain key.
TEST(KeyDecoder, CtrlHomeAndCtrlEndAreKeysOfTheirOwn) {
  // The modifier parameter is one more than the sum of Shift 1, Alt 2 and Ctrl 4. So 5, 6 and 7
  // contain Ctrl (6 - 1 = 4 + 1 is Ctrl+Shift), while 2 and 3 do not and leave plain Home or End.
  // rxvt changes the last character instead: ^ for Ctrl, @ for Ctrl+Shift. The last row checks
  // that a modifier is not carried into the next sequence.
  const Case cases[] = {
      {"xterm Ctrl+Home", "\x1b[1;5H", {256 + 119}},
      {"xterm Ctrl+End", "\x1b[1;5F", {256 + 117}},
      {"xterm Ctrl+Shift+End", "\x1b[1;6F", {256 + 117}},
      {"xterm Ctrl+Alt+Home", "\x1b[1;7H", {256 + 119}},
      {"xterm Shift+Home", "\x1b[1;2H", {327}},
      {"xterm Alt+End", "\x1b[1;3F", {335}},
      {"xterm Ctrl+Home, application mode", "\x1bO5H", {256 + 119}},
      {"tmux Ctrl+Home", "\x1b[1;5~", {256 + 119}},
      {"tmux Ctrl+End", "\x1b[4;5~", {256 + 117}},
      {"VT220 Ctrl+End", "\x1b[8;5~", {256 + 117}},
      {"rxvt Ctrl+Home", "\x1b[7^", {256 + 119}},
      {"rxvt Ctrl+End", "\x1b[8^", {256 + 117}},
      {"rxvt Ctrl+Shift+Home", "\x1b[7@", {256 + 119}},
      {"rxvt Ctrl+PgDn stays PgDn", "\x1b[6^", {337}},
      {"xterm Ctrl+PgUp stays PgUp", "\x1b[5;5~", {329}},
      {"a third parameter is ignored", "\x1b[1;5;9H", {256 + 119}},
      {"Ctrl+Home then Home", "\x1b[1;5H\x1b[H", {256 + 119, 327}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.codes) << c.terminal;
}

// The limit is inclusive: one millisecond before the deadline there is no key, at the deadline
// itself the Esc is one.
TEST(KeyDecoder, EscIsHeldBackUntilTheDelayHasPassed) {
  KeyDecoder decoder;
  decoder.Feed(0x1B, 100);
  EXPECT_EQ(decoder.Deadline(), 100 + KeyDecoder::kEscapeDelayMs);
  decoder.Advance(100 + KeyDecoder::kEscapeDelayMs - 1);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Advance(100 + KeyDecoder::kEscapeDelayMs);
  EXPECT_EQ(TakeAll(decoder), std::vector<int>{27});
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

// The times tell a delay counted from the Esc and one counted from the [ apart only while
// kEscapeDelayMs is above 20 and at most 40: at 40 the first would be over, the second not.
TEST(KeyDecoder, TheDelayRunsFromTheLastByteOfASequence) {
  KeyDecoder decoder;
  decoder.Feed(0x1B, 0);
  decoder.Feed('[', 20);
  decoder.Advance(40);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed('B', 40);
  EXPECT_EQ(TakeAll(decoder), std::vector<int>{336});
}

TEST(KeyDecoder, AByteAfterTheDelayIsAKeyOfItsOwn) {
  // Feed resolves the Esc by the byte's time even when Advance was not called.
  KeyDecoder decoder;
  decoder.Feed(0x1B, 0);
  // A gap of exactly the delay counts as passed, so the Esc is settled before this byte is looked
  // at and [ is plain text.
  decoder.Feed('[', KeyDecoder::kEscapeDelayMs);
  decoder.Feed('A', KeyDecoder::kEscapeDelayMs);
  EXPECT_EQ(TakeAll(decoder), (std::vector<int>{27, '[', 'A'}));
}

// A lone Esc becomes a key when its time runs out, but once more bytes have followed, the whole
// beginning is thrown away: no Esc, [ or 1 comes out.
TEST(KeyDecoder, AnUnfinishedSequenceIsDroppedAfterTheDelay) {
  KeyDecoder decoder;
  decoder.Feed(0x1B, 0);
  decoder.Feed('[', 1);
  decoder.Feed('1', 2);
  decoder.Advance(2 + KeyDecoder::kEscapeDelayMs);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed('~', 50);
  EXPECT_EQ(TakeAll(decoder), std::vector<int>{'~'});
}

TEST(KeyDecoder, TakenKeysAreGoneButASequenceGoesOn) {
  KeyDecoder decoder;
  for (const char c : std::string_view("ab\x1b[")) decoder.Feed(static_cast<uint8_t>(c), 0);
  EXPECT_EQ(TakeAll(decoder), (std::vector<int>{'a', 'b'}));
  // The Esc and [ fed before TakeAll still count, so these two bytes complete PgDn, 256 + 81 =
  // 337.
  decoder.Feed('6', 1);
  decoder.Feed('~', 1);
  EXPECT_EQ(TakeAll(decoder), std::vector<int>{337});
}

// A paste is text only: whatever bytes it holds, the screens get printable
// characters from it and never a key that does something.
TEST(KeyDecoder, PastedTextBecomesCharactersOnly) {
  // A run of line breaks and tabs becomes one space, and only between characters, while real
  // spaces stay as they are. Sequences and control bytes in the paste are swallowed. Keys outside
  // the markers work as usual: of the three F2 in one row only the middle, pasted one is lost.
  const Case cases[] = {
      {"plain text", "\x1b[200~ab 1\x1b[201~", {'a', 'b', ' ', '1'}},
      {"Czech letters through the CP852 table",
       "\x1b[200~Řehoř Šťastný\x1b[201~",
       {0xFC, 'e', 'h', 'o', 0xFD, ' ', 0xE6, 0x9C, 'a', 's', 't', 'n', 0xEC}},
      {"characters CP852 lacks", "\x1b[200~a€ы😀↑b\x1b[201~", {'a', 'b'}},
      {"the F2 of xterm and of rxvt", "\x1b[200~x\x1bOQy\x1b[12~z\x1b[201~", {'x', 'y', 'z'}},
      {"cursor keys, Esc and Alt+x", "\x1b[200~a\x1b[A\x1b[1;5B\x1b\x1bxb\x1b[201~", {'a', 'b'}},
      {"the Linux console's F1 and a keypad Enter", "\x1b[200~a\x1b[[A\x1bOMb\x1b[201~", {'a', 'b'}},
      {"Ctrl+letters, Backspace, NUL", std::string_view("\x1b[200~a\x03\x16\x08\x7f\0b\x1b[201~", 18), {'a', 'b'}},
      {"line breaks and tabs between words are one space",
       "\x1b[200~Jan\r\nNovák\tml.\n\nx\x1b[201~",
       {'J', 'a', 'n', ' ', 'N', 'o', 'v', 0xA0, 'k', ' ', 'm', 'l', '.', ' ', 'x'}},
      {"line breaks at either end vanish", "\x1b[200~\r\nab\r\n\x1b[201~", {'a', 'b'}},
      {"spaces are kept as pasted", "\x1b[200~ a \n\x1b[201~", {' ', 'a', ' '}},
      {"a control byte cuts a sequence, the rest is text", "\x1b[200~\x1b[1\ra\x1b[201~", {'a'}},
      {"keys before and after are keys", "\x1bOQ\x1b[200~\x1bOQ\x1b[201~\x1bOQ\r", {316, 316, 13}},
      {"an end marker without a start is no key", "a\x1b[201~b", {'a', 'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.codes) << c.terminal;
}

TEST(KeyDecoder, APasteSplitAcrossReadsStaysText) {
  // Each read comes long after the escape delay; the end marker, a character
  // and the F2 sequence are cut in the middle.
  const std::string_view reads[] = {"\x1b[200~a\x1b", "OQb\xc5", "\x99\x1b[2", "01", "~", "\x1bOQ"};
  KeyDecoder decoder;
  uint64_t now = 0;
  // Inside a paste the escape delay does not settle a pending Esc: the one that ends the first
  // read joins the OQ of the second, and that F2 is swallowed. The bytes 0xC5 and 0x99 make one
  // letter, 0xFD, across two reads.
  for (const std::string_view read : reads) {
    now += 10 * KeyDecoder::kEscapeDelayMs;
    for (const char c : read) decoder.Feed(static_cast<uint8_t>(c), now);
    // kPasteIdleMs has to be longer than five escape delays, or this call would end the paste
    // right after the first read.
    decoder.Advance(now + 5 * KeyDecoder::kEscapeDelayMs);
  }
  decoder.Advance(now + KeyDecoder::kEscapeDelayMs);
  EXPECT_EQ(TakeAll(decoder), (std::vector<int>{'a', 'b', 0xFD, 316}));
}

TEST(KeyDecoder, APasteThatNeverEndsEndsWhenItsBytesStop) {
  KeyDecoder decoder;
  for (const char c : std::string_view("\x1b[200~ab\x1bOQ")) decoder.Feed(static_cast<uint8_t>(c), 0);
  EXPECT_EQ(decoder.Deadline(), KeyDecoder::kPasteIdleMs);
  decoder.Advance(KeyDecoder::kPasteIdleMs - 1);
  EXPECT_EQ(TakeAll(decoder), (std::vector<int>{'a', 'b'}));
  // These bytes start the idle time again, which moves the end of the paste to (kPasteIdleMs - 1)
  // + kPasteIdleMs.
  for (const char c : std::string_view("\x1bOQ")) decoder.Feed(static_cast<uint8_t>(c), KeyDecoder::kPasteIdleMs - 1);
  // Still inside the paste: that F2 is dropped too.
  EXPECT_FALSE(decoder.HasKey());
  decoder.Advance(2 * KeyDecoder::kPasteIdleMs - 1);
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  for (const char c : std::string_view("\x1bOQ")) decoder.Feed(static_cast<uint8_t>(c), 2 * KeyDecoder::kPasteIdleMs);
  EXPECT_EQ(TakeAll(decoder), std::vector<int>{316});
}

}  // namespace
}  // namespace dorano
