// The real terminal: shows the 80 x 25 grid in the top-left corner of the
// terminal, and reads the keyboard from standard input in raw mode through the
// KeyDecoder. ncursesw sets the terminal up, clears it, shows the notice of a
// small window and gives the terminal back; the grid itself is sent by the
// ScreenPainter, which needs fewer bytes for it. While it waits it also acts on
// the signals that SignalWatch records: it ends the program, stops it, or
// repaints.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "platform/key_decoder.h"
#include "platform/screen_painter.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/terminal_colours.h"
#include "platform/undo_stack.h"

namespace dorano {

// There is no terminal to run on; the message (UTF-8) says why.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CursesTerminal : public Terminal {
 public:
  // Takes over the terminal on standard input and output.
  CursesTerminal();
  // Gives the terminal back as it was found.
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const CellGrid& grid) override;
  bool KeyWaiting() override;
  uint8_t ReadRawKey() override;
  void DelayMs(uint16_t ms) override;
  void Bell() override;

 private:
  void EnterRawMode();
  // Works out the colours of every attribute byte; ansiColours: the terminal
  // sets colours by their ANSI numbers.
  void SetUpColours(bool ansiColours);
  // Waits up to timeoutMs (-1: no limit) for input or a signal, then takes
  // the input and acts on the signals.
  void Service(int timeoutMs);
  void TakeNoticeKeys();
  void HandleSignals();
  void ReadInput();
  void Suspend();
  // Takes the terminal's size and draws everything anew.
  void Repaint();
  void Show();
  void ShowNotice();
  SignalWatch& Signals();

  // Before the undo stack, whose undos use it.
  ScreenPainter painter_;
  UndoStack undo_;
  std::optional<SignalWatch> signals_;
  KeyDecoder decoder_;
  // The scan code of a key whose 0 byte ReadRawKey has already returned.
  std::optional<uint8_t> heldScanCode_;
  // What each CP852 byte and each attribute byte are shown as.
  std::array<char32_t, 256> glyphs_{};
  std::array<CellColours, 256> colours_{};
  bool tooSmall_ = false;
  // The last key read under the notice was Esc.
  bool noticeEscPressed_ = false;
  // The grid the program last presented.
  CellGrid wanted_;
};

}  // namespace dorano
