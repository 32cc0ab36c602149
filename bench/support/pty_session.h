// One run of a program on the far side of an 80 x 25 pseudo-terminal, as a
// user's terminal runs it: the harness holds the master side, sends key bytes
// and reads everything the program writes, with the time of each read.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace dorano::bench {

class PtySession {
 public:
  // Starts program with arguments in directory under TERM=xterm-256color and
  // a UTF-8 locale; the clock starts just before the fork.
  PtySession(const std::string& program, const std::vector<std::string>& arguments, const std::string& directory);
  // Ends the program if it still runs.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  struct Output {
    std::string bytes;
    // Milliseconds from the start to the last byte read.
    double lastByteMs = 0;
  };
  // Reads until nothing has come for quietMs after a byte that came later
  // than lastByteAfterMs from the start; throws when that takes over
  // timeoutMs or the program ends.
  Output ReadUntilQuiet(int quietMs, double lastByteAfterMs = 0, int timeoutMs = 10000);
  void Send(std::string_view bytes);
  // The program's peak resident memory (VmHWM) so far, in kB.
  long PeakMemoryKb() const;
  // Milliseconds from the start, the clock of Output::lastByteMs.
  double ElapsedMs() const;

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace dorano::bench
