// The signals that reach the program from outside while it runs on the
// terminal. The handlers only record what arrived and wake the terminal's
// wait; the terminal's waiting code then acts on it (ends the program, stops
// it, repaints), outside any signal handler.
#pragma once

#include <csignal>
#include <exception>

namespace dorano {

// Thrown by the terminal's waiting code after SIGTERM, SIGHUP, SIGINT or
// SIGQUIT; the program's entry catches it once the terminal is restored.
class SignalTermination : public std::exception {
 public:
  explicit SignalTermination(int signalNumber) : signalNumber_(signalNumber) {}
  int signalNumber() const { return signalNumber_; }
  // The exit code of a program ended by the signal.
  int exitCode() const { return 128 + signalNumber_; }
  const char* what() const noexcept override { return "ended by a signal"; }

 private:
  int signalNumber_;
};

// What arrived since the last look.
struct SignalEvents {
  int termination = 0;         // the first ending signal, or 0
  bool stopRequested = false;  // SIGTSTP
  bool continued = false;      // SIGCONT
  bool resized = false;        // SIGWINCH
};

// Installs the recording handlers (and ignores SIGXFSZ, so that a file-size
// limit makes a write fail instead of killing the program) for its lifetime,
// then puts the previous dispositions back. One at a time.
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Becomes readable when a signal arrives; TakeEvents empties it.
  int wakeFd() const;
  SignalEvents TakeEvents();
  // Stops the process as an untrapped SIGTSTP would and returns once it is
  // continued (at once where the system does not stop an orphaned process).
  void StopProcess();
};

// For work that waits for no key and may run long (a scan through a card
// file of any size): throws SignalTermination once a watch has recorded an
// ending signal, so that the program ends there as it would at a key wait
// instead of running on after its terminal has gone. Cheap enough to call
// for every record.
void EndIfTerminationRecorded();

}  // namespace dorano
