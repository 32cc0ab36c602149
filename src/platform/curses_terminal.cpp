#include "platform/curses_terminal.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen_requirements.h"
#include "platform/terminal_glyphs.h"
#include "platform/too_small_notice.h"

namespace dorano {
namespace {

// Bracketed paste: the terminal marks pasted text, so that the bytes of a
// pasted F2 or Enter are not taken for the keys.
constexpr std::string_view kPasteMarkingOn = "\x1b[?2004h";
constexpr std::string_view kPasteMarkingOff = "\x1b[?2004l";

uint64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

// Milliseconds from now until the time, for poll (never negative).
int MsUntil(uint64_t time) {
  const uint64_t now = NowMs();
  return time > now ? static_cast<int>(time - now) : 0;
}

// Bytes that bypass ncurses: the painter's screens and the modes ncurses
// knows nothing of. Its own output is flushed at each refresh, so neither
// lands inside the other.
void WriteToTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

CursesTerminal::CursesTerminal() {
  termios original{};
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &original) != 0) {
    throw TerminalUnavailable("dorano: program běží jen v terminálu: vstup i výstup musí být terminál.");
  }
  RequireUtf8Locale(undo_);
  RequireCursorAddressing();
  undo_.Push([original] { tcsetattr(STDIN_FILENO, TCSADRAIN, &original); });

  if (newterm(nullptr, stdout, stdin) == nullptr) {
    throw TerminalUnavailable("dorano: terminál se nepodařilo připravit.");
  }
  undo_.Push([] { endwin(); });
  const TerminalControls controls = ReadTerminalControls();
  painter_ = ScreenPainter(controls);
  // The painter leaves its colours set and hides the cursor as the program
  // asks; ncurses knows of neither, so they are given back before it ends.
  undo_.Push([this] { WriteToTerminal(painter_.Release()); });
  WriteToTerminal(kPasteMarkingOn);
  undo_.Push([] { WriteToTerminal(kPasteMarkingOff); });

  EnterRawMode();
  // The painter sets colours by their ANSI numbers only.
  SetUpColours(!controls.foreground.empty() && !controls.background.empty());
  glyphs_ = TerminalGlyphs(LocaleColumnWidth);

  // ncurses' own handlers do real work inside the handler and miss SIGHUP;
  // these replace them and only record.
  signals_.emplace();
  undo_.Push([this] { signals_.reset(); });
  Repaint();
}

CursesTerminal::~CursesTerminal() { undo_.Unwind(); }

void CursesTerminal::EnterRawMode() {
  raw();
  noecho();
  nonl();
  // Output goes out whole even while keys are waiting to be read.
  typeahead(-1);
  // Every key reaches the program as a byte: no signals from Ctrl+C, Ctrl+Z or
  // Ctrl+\, no flow control on Ctrl+S and Ctrl+Q, no literal-next on Ctrl+V,
  // and Enter stays CR.
  termios mode{};
  tcgetattr(STDIN_FILENO, &mode);
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | BRKINT | PARMRK);
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  // A line feed only moves the cursor down, as the painter expects.
  mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &mode);
  // ncurses puts this mode back whenever it resumes after a stop.
  def_prog_mode();
}

void CursesTerminal::SetUpColours(bool ansiColours) {
  TerminalPalette palette(0);
  bool defaultColours = true;
  if (ansiColours && has_colors() && start_color() != ERR) {
    defaultColours = use_default_colors() == OK;
    palette = TerminalPalette(COLORS);
  }
  for (std::size_t attr = 0; attr < colours_.size(); ++attr) {
    CellColours colours = palette.ColoursOf(static_cast<uint8_t>(attr));
    // A terminal without default colours shows the start-up grey on black.
    if (!defaultColours) {
      if (colours.foreground < 0) colours.foreground = COLOR_WHITE;
      if (colours.background < 0) colours.background = COLOR_BLACK;
    }
    colours_[attr] = colours;
  }
}

void CursesTerminal::Present(const CellGrid& grid) {
  wanted_ = grid;
  Show();
}

bool CursesTerminal::KeyWaiting() {
  Service(0);
  return heldScanCode_ || decoder_.HasKey();
}

uint8_t CursesTerminal::ReadRawKey() {
  if (heldScanCode_) {
    const uint8_t scanCode = *heldScanCode_;
    heldScanCode_.reset();
    return scanCode;
  }
  Service(0);
  while (!decoder_.HasKey()) {
    const auto deadline = decoder_.Deadline();
    Service(deadline ? MsUntil(*deadline) : -1);
  }
  const DosKey key = decoder_.TakeKey();
  if (key.character != 0) return key.character;
  heldScanCode_ = key.scanCode;
  return 0;
}

void CursesTerminal::DelayMs(uint16_t ms) {
  const uint64_t end = NowMs() + ms;
  do {
    Service(MsUntil(end));
  } while (NowMs() < end);
}

void CursesTerminal::Bell() { beep(); }

SignalWatch& CursesTerminal::Signals() {
  // The watch is held in an optional only so that the undo stack can end it
  // before ncurses; it exists from the end of the constructor to the
  // destructor, the only time the terminal is used.
  return *signals_;  // NOLINT(bugprone-unchecked-optional-access): engaged for the object's whole usable life
}

void CursesTerminal::Service(int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {Signals().wakeFd(), POLLIN, 0}};
  if (poll(fds, 2, timeoutMs) > 0 && fds[0].revents != 0) ReadInput();
  decoder_.Advance(NowMs());
  // Keys typed while the screen cannot be shown are not acted on. They go
  // before the signals are looked at, so that a resize arriving with them
  // cannot make them count.
  if (tooSmall_) TakeNoticeKeys();
  HandleSignals();
}

void CursesTerminal::TakeNoticeKeys() {
  // The notice's way out, for a window that cannot be made larger: Ctrl+C,
  // which the raw terminal does not turn into SIGINT, or Esc twice. The
  // program ends as SIGINT would end it, outside any screen, so nothing half
  // typed is saved and no file is written.
  constexpr uint8_t kCtrlC = 3, kEsc = 27;
  while (decoder_.HasKey()) {
    const DosKey key = decoder_.TakeKey();
    if (key.character == kCtrlC || (key.character == kEsc && noticeEscPressed_)) throw SignalTermination(SIGINT);
    noticeEscPressed_ = key.character == kEsc;
  }
}

void CursesTerminal::HandleSignals() {
  const SignalEvents events = Signals().TakeEvents();
  if (events.termination != 0) throw SignalTermination(events.termination);
  if (events.stopRequested) Suspend();
  // The shell in between may have turned the paste marking off.
  if (events.stopRequested || events.continued) WriteToTerminal(kPasteMarkingOn);
  if (events.stopRequested || events.continued || events.resized) Repaint();
}

void CursesTerminal::ReadInput() {
  uint8_t bytes[256];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
    // The terminal is gone (closed window, dropped line): no key can come
    // any more, so end as a hang-up would.
    throw SignalTermination(SIGHUP);
  }
  const uint64_t now = NowMs();
  for (ssize_t i = 0; i < count; ++i) decoder_.Feed(bytes[i], now);
}

void CursesTerminal::Suspend() {
  // The shell gets the terminal back as it was while the program is stopped;
  // the next refresh takes it over again.
  WriteToTerminal(painter_.Release());
  WriteToTerminal(kPasteMarkingOff);
  endwin();
  Signals().StopProcess();
}

void CursesTerminal::Repaint() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  tooSmall_ = COLS < CellGrid::kColumns || LINES < CellGrid::kRows;
  noticeEscPressed_ = false;
  // ncurses clears in the colours it believes the terminal has, its own.
  WriteToTerminal(painter_.ResetColours());
  clear();
  if (!tooSmall_) {
    refresh();
    painter_.StartFromBlank(COLS, LINES);
  }
  Show();
}

void CursesTerminal::Show() {
  if (tooSmall_) {
    ShowNotice();
    return;
  }
  ScreenPainter::Cells cells;
  for (int row = 1; row <= CellGrid::kRows; ++row) {
    for (int column = 1; column <= CellGrid::kColumns; ++column) {
      const Cell cell = wanted_.at(column, row);
      cells[ScreenPainter::Index(row - 1, column - 1)] = PaintedCell{glyphs_[cell.ch], colours_[cell.attr]};
    }
  }
  // A hidden cursor stays where the drawing ended: moving it would cost
  // bytes on every key and show nothing.
  std::optional<ScreenPainter::Place> cursor;
  if (wanted_.cursorVisible) cursor = ScreenPainter::Place{wanted_.cursorRow - 1, wanted_.cursorColumn - 1};
  WriteToTerminal(painter_.Paint(cells, cursor));
}

void CursesTerminal::ShowNotice() {
  erase();
  int row = 0;
  for (const std::wstring& line : TooSmallNoticeLines(COLS, LINES)) mvaddwstr(row++, 0, line.c_str());
  WriteToTerminal(painter_.HideCursor());
  refresh();
}

}  // namespace dorano
