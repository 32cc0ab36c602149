#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iterator>
#include <system_error>

namespace dorano {
namespace {

constexpr int kWatchedSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH, SIGXFSZ};

// What the handler records. Only sig_atomic_t flags and a write to the wake
// pipe: nothing else is safe inside a signal handler.
volatile std::sig_atomic_t gTermination = 0;
volatile std::sig_atomic_t gStopRequested = 0;
volatile std::sig_atomic_t gContinued = 0;
volatile std::sig_atomic_t gResized = 0;
int gWakePipe[2] = {-1, -1};
struct sigaction gPrevious[std::size(kWatchedSignals)];

void RecordSignal(int signalNumber) {
  const int savedErrno = errno;
  switch (signalNumber) {
    case SIGTSTP: gStopRequested = 1; break;
    case SIGCONT: gContinued = 1; break;
    case SIGWINCH: gResized = 1; break;
    default:
      if (gTermination == 0) gTermination = signalNumber;
      break;
  }
  const char byte = 0;
  // When the pipe is full the wait is woken already.
  [[maybe_unused]] const ssize_t written = write(gWakePipe[1], &byte, 1);
  errno = savedErrno;
}

void ClearPassingEvents() {
  gStopRequested = 0;
  gContinued = 0;
  gResized = 0;
}

sigset_t WatchedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signalNumber : kWatchedSignals) sigaddset(&set, signalNumber);
  return set;
}

}  // namespace

SignalWatch::SignalWatch() {
  if (pipe2(gWakePipe, O_NONBLOCK | O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  gTermination = 0;
  ClearPassingEvents();
  struct sigaction action = {};
  action.sa_handler = RecordSignal;
  action.sa_mask = WatchedSet();
  // File calls interrupted by a signal carry on instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  for (std::size_t i = 0; i < std::size(kWatchedSignals); ++i) {
    sigaction(kWatchedSignals[i], kWatchedSignals[i] == SIGXFSZ ? &ignore : &action, &gPrevious[i]);
  }
}

SignalWatch::~SignalWatch() {
  for (std::size_t i = 0; i < std::size(kWatchedSignals); ++i) sigaction(kWatchedSignals[i], &gPrevious[i], nullptr);
  close(gWakePipe[0]);
  close(gWakePipe[1]);
  gWakePipe[0] = gWakePipe[1] = -1;
  // Without the handlers an ending signal ends the process itself.
  gTermination = 0;
}

int SignalWatch::wakeFd() const { return gWakePipe[0]; }

SignalEvents SignalWatch::TakeEvents() {
  char drain[64];
  while (read(gWakePipe[0], drain, sizeof drain) > 0) {
  }
  // Blocked meanwhile, so that no signal falls between reading a flag and
  // clearing it.
  const sigset_t watched = WatchedSet();
  sigset_t previousMask;
  sigprocmask(SIG_BLOCK, &watched, &previousMask);
  SignalEvents events;
  events.termination = gTermination;  // stays set: the program is ending
  events.stopRequested = gStopRequested != 0;
  events.continued = gContinued != 0;
  events.resized = gResized != 0;
  ClearPassingEvents();
  sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  return events;
}

void EndIfTerminationRecorded() {
  if (const int signalNumber = gTermination) throw SignalTermination(signalNumber);
}

void SignalWatch::StopProcess() {
  struct sigaction stopByDefault = {};
  stopByDefault.sa_handler = SIG_DFL;
  struct sigaction recording;
  sigaction(SIGTSTP, &stopByDefault, &recording);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &recording, nullptr);
}

}  // namespace dorano
